#pragma once
// What an installer of this build's system looks like: its first bytes, its file extension, its name.

#include <string_view>

namespace keldra_gymora::platform {

#ifdef _WIN32
inline constexpr std::string_view kExecutableHeader = "MZ";
inline constexpr std::string_view kInstallerExtension = ".exe";
inline constexpr std::string_view kInstallerKind = "Windows";
// The installer replaces the running program's files and waits for it to end: the application
// closes itself once the installer has started.
inline constexpr bool kInstallerReplacesRunningProgram = true;
#else
inline constexpr std::string_view kExecutableHeader = "\x7f" "ELF";
inline constexpr std::string_view kInstallerExtension = ".run";
inline constexpr std::string_view kInstallerKind = "Linux";
// A Linux installer runs beside the application, which stays open.
inline constexpr bool kInstallerReplacesRunningProgram = false;
#endif

}  // namespace keldra_gymora::platform
