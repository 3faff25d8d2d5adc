#include "update/destinations.hpp"

#include "config.hpp"

#include <array>
#include <string>

namespace keldra_gymora::update {
namespace {

// Case-sensitive on purpose: "HTTPS://" or "KELDRA.COM" is not what the interface sends, and a
// looser comparison is where host-confusion tricks live.
bool starts_with_any(std::string_view url, const std::array<std::string, 2>& bases, std::string_view after) {
  for (const auto& base : bases) {
    if (url.starts_with(base) && url.substr(base.size()).starts_with(after)) return true;
  }
  return false;
}

std::array<std::string, 2> maker_bases() {
  const std::string domain(config::kMakerDomain);
  return {"https://" + domain, "https://www." + domain};
}

}  // namespace

bool manifest_endpoint_allowed(std::string_view url) {
  const auto bases = maker_bases();
  return starts_with_any(url, bases, "/wp-json/keldra/v2/update/manifest") ||
         starts_with_any(url, bases, "/index.php?rest_route=/keldra/v2/update/manifest");
}

bool download_destination_allowed(std::string_view url) { return starts_with_any(url, maker_bases(), "/"); }

}  // namespace keldra_gymora::update
