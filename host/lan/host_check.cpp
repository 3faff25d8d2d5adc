#include "lan/host_check.hpp"

#include <algorithm>
#include <string_view>

#include "lan/text.hpp"

namespace keldra_gymora::lan {
namespace {

constexpr std::string_view kLoopbackNames[] = {"127.0.0.1", "localhost"};
constexpr std::string_view kOriginScheme = "http://";

bool is_own_name(std::string_view name, const OwnAddresses& own) {
  if (name.empty()) return false;
  // Host names compare without case; an address text has no letters, so this changes nothing for it.
  const std::string lowered = ascii_lowercase(name);
  return std::find(std::begin(kLoopbackNames), std::end(kLoopbackNames), lowered) != std::end(kLoopbackNames) ||
         std::find(own.addresses.begin(), own.addresses.end(), lowered) != own.addresses.end();
}

bool is_own_port(std::string_view digits, std::uint16_t port) {
  if (digits.empty() || digits.size() > 5) return false;
  unsigned value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value == port;
}

// "name" or "name:port"; an address in brackets (IPv6) is never one of this IPv4 server's.
bool is_own_authority(std::string_view authority, const OwnAddresses& own) {
  const auto colon = authority.find(':');
  if (colon == std::string_view::npos) return is_own_name(authority, own);
  return is_own_name(authority.substr(0, colon), own) && is_own_port(authority.substr(colon + 1), own.port);
}

}  // namespace

bool addressed_to_this_server(const std::optional<std::string>& host, const std::optional<std::string>& origin,
                              const OwnAddresses& own) {
  if (host && !is_own_authority(*host, own)) return false;
  if (!origin) return true;
  const std::string_view o = *origin;
  return o.starts_with(kOriginScheme) && is_own_authority(o.substr(kOriginScheme.size()), own);
}

}  // namespace keldra_gymora::lan
