#pragma once
// The texts of the system's failures shown to the manager: on Windows the system's own French text
// (the C library's texts there are English and say "Not a directory" for most failures), else a
// French text; on Linux the C library's text.

#include <string>
#include <string_view>
#include <system_error>

namespace keldra_gymora::platform {

// When the system gives no text of its own in French, or no failure code at all.
inline constexpr std::string_view kUnknownSystemError = "erreur système inconnue";

// The failure the last system call reported: errno on Linux, GetLastError() on Windows.
std::string last_error_text();

// A failure reported as an error code (std::filesystem's).
std::string error_text(const std::error_code& error);

}  // namespace keldra_gymora::platform
