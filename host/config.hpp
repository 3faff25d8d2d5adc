#pragma once
// Build-time configuration of outside addresses; the interface's src/config.ts holds the same values.

#include <string_view>

namespace keldra_gymora::config {

// Host of WhatsApp click-to-chat links: the only external links the host opens.
inline constexpr std::string_view kClickToChatHost = "wa.me";

// Domain of the maker's web service (update manifest and downloads), reached as https://{domain}
// and https://www.{domain}.
inline constexpr std::string_view kMakerDomain = "keldra.com";

}  // namespace keldra_gymora::config
