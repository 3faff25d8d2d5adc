#pragma once
// The name of the system this program was built for, as the page reports it with update requests.

#include <string_view>

namespace keldra_gymora::platform {

#ifdef _WIN32
inline constexpr std::string_view kSystemLabel = "windows";
#else
inline constexpr std::string_view kSystemLabel = "linux";
#endif

}  // namespace keldra_gymora::platform
