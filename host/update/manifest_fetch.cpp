#include "update/manifest_fetch.hpp"

#include "platform/https.hpp"
#include "update/destinations.hpp"
#include "update/transfer_settings.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace keldra_gymora::update {
namespace {

constexpr std::string_view kRefused = "Destination manifeste non autorisée (UNI-33).";
constexpr std::string_view kTooLarge = "Réponse du service de mise à jour trop volumineuse (plus de 256 Kio) : ignorée.";
constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(kBlanks) - first + 1));
}

std::string result(long status, std::string_view body, std::string_view error) {
  const nlohmann::json out = {{"status", status}, {"body", trimmed(body)}, {"error", trimmed(error)}};
  // A body that is not valid UTF-8 is kept with its bad sequences replaced, as a decoder would.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

Outcome fetch_manifest(std::string_view url) {
  if (!manifest_endpoint_allowed(url)) return Outcome::failure(std::string(kRefused));
  const auto response = platform::https_get({.url = std::string(url),
                                             .time_limit = kManifestTimeLimit,
                                             .user_agent = std::string(kUserAgent),
                                             .headers = {"Accept: application/json"},
                                             .receive = nullptr,
                                             .fail_on_http_error = false,
                                             .body_limit = kManifestBodyLimit,
                                             .redirect_allowed = download_destination_allowed,
                                             .max_redirects = kMaxRedirects,
                                             .stop_asked = nullptr});
  if (response.start_error) return Outcome::text(result(0, "", *response.start_error));
  // A redirect off the maker's site is refused before it is contacted, and refused like an address
  // off it: an answer would let the page try the same address itself.
  if (response.refused_redirect) return Outcome::failure(std::string(kRefused));
  // The real status, not 0: a status 0 sends the page to fetch the same oversized answer itself.
  if (response.body_over_limit) return Outcome::text(result(response.status, "", kTooLarge));
  if (response.transfer_error) return Outcome::text(result(0, "", *response.transfer_error));
  return Outcome::text(result(response.status, response.body, ""));
}

}  // namespace keldra_gymora::update
