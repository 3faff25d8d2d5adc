#pragma once
// Choosing the browser of the browser window and the arguments it is started with: pure rules.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace keldra_gymora {

// Apart from the Wi-Fi server's 47820. The interface's data belong to the origin, port included, so
// this never changes by itself.
inline constexpr std::uint16_t kDefaultWindowPort = 47829;

// The window's port: the setting (KELDRA_WINDOW_PORT) when there is one, else the default; the
// French reason when the setting is not a port number.
std::variant<std::uint16_t, std::string> window_port(const std::optional<std::string>& setting);

// "http://127.0.0.1:{port}": the one origin of the window.
std::string window_origin(std::uint16_t port);

// The configured program (KELDRA_BROWSER) when it is set, else the first candidate that is a file;
// the French reason when there is none. `install_advice` names what to install on this system.
std::variant<std::filesystem::path, std::string> choose_browser(
    const std::optional<std::string>& configured, const std::vector<std::filesystem::path>& candidates,
    const std::function<bool(const std::filesystem::path&)>& is_file, std::string_view install_advice);

struct BrowserLaunch {
  std::filesystem::path browser;
  // The browser's own profile, inside the application's private data folder.
  std::filesystem::path profile;
  std::uint16_t port = kDefaultWindowPort;
  // Good for one page load, which trades it for the session cookie.
  std::string launch_token;
  int width = 0;
  int height = 0;
};

// The browser's argument vector: one application window without browser chrome on the window's
// origin, its own profile, no first-run or default-browser questions.
std::vector<std::string> browser_arguments(const BrowserLaunch& launch);

// A path as UTF-8 text, whatever the system's own encoding of paths.
std::string utf8_path(const std::filesystem::path& path);

}  // namespace keldra_gymora
