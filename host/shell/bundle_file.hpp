#pragma once
// Which embedded file answers a request of the app scheme.

#include "assets/embedded_assets.hpp"

#include <string_view>

namespace keldra_gymora {

inline constexpr std::string_view kAppScheme = "keldra";
inline constexpr std::string_view kAppOrigin = "keldra://app";

// The file at the request's path ("/assets/x.js"); the entry document for the root and for every
// path the bundle does not hold, so that reloading an in-page address shows the interface.
// Nothing only when the bundle lacks its entry document.
const assets::Asset* bundle_file(std::string_view request_path);

}  // namespace keldra_gymora
