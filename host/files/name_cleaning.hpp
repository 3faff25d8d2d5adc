#pragma once
// The cleaning rule for folder and file names that come from the page (also used for the Wi-Fi
// server's state folder): the result is a single safe path component, or the fallback.

#include <string>
#include <string_view>

namespace keldra_gymora::files {

// Every character other than an ASCII letter or digit, a space, "_", "-" or "." becomes one "_";
// then blanks and every leading and trailing "." are trimmed at both ends. An empty result, or one
// that still contains "..", gives `fallback`.
std::string clean_name(std::string_view name, std::string_view fallback);

}  // namespace keldra_gymora::files
