#pragma once
// The cleaning rule for folder and file names that come from the page (also used for the Wi-Fi
// server's state folder): the result is a single safe path component, or the fallback.

#include <string>
#include <string_view>

namespace keldra_gymora::files {

// Every character other than an ASCII letter or digit, a space, "_", "-" or "." becomes one "_";
// then blanks and every leading and trailing "." are trimmed at both ends. An empty result, or one
// that still contains "..", gives `fallback`. A name Windows keeps for a device (CON, PRN, AUX, NUL,
// COM1 to COM9, LPT1 to LPT9, in any case, before its first "." and
// blanks) gets a leading "_"
// ("NUL.pdf" gives "_NUL.pdf"). A name over kMaxNameLength characters is cut to that length, its
// extension (up to kMaxExtensionLength characters after the last ".") kept whole, and trimmed again.
std::string clean_name(std::string_view name, std::string_view fallback);

inline constexpr std::size_t kMaxNameLength = 120;
inline constexpr std::size_t kMaxExtensionLength = 10;

}  // namespace keldra_gymora::files
