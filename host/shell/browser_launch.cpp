/*
 * Pure rules for starting the browser window. They parse the port setting and choose the browser
 * executable, with the file test passed in so tests need no real files. They also build the
 * browser's argument vector. Each failure comes back as a French message in the variant instead of
 * as an exception.
 */
#include "shell/browser_launch.hpp"

#include "shell/browser_routes.hpp"

#include <charconv>

namespace keldra_gymora {

std::variant<std::uint16_t, std::string> window_port(const std::optional<std::string>& setting) {
  if (!setting) return kDefaultWindowPort;
  std::uint16_t port = 0;
  const char* end = setting->data() + setting->size();
  // from_chars rejects empty text, leading blanks and a minus sign, and reports values above 65535
  // as out of range. Requiring stop to equal end rejects trailing characters such as "80a". Port 0
  // is rejected separately.
  const auto [stop, ec] = std::from_chars(setting->data(), end, port);
  if (ec != std::errc() || stop != end || port == 0) {
    return "KELDRA_WINDOW_PORT n'est pas un numéro de port (1 à 65535) : " + *setting;
  }
  return port;
}

std::string window_origin(std::uint16_t port) { return "http://127.0.0.1:" + std::to_string(port); }

std::variant<std::filesystem::path, std::string> choose_browser(
    const std::optional<std::string>& configured, const std::vector<std::filesystem::path>& candidates,
    const std::function<bool(const std::filesystem::path&)>& is_file, std::string_view install_advice) {
  if (configured) {
    // The setting is built as UTF-8 text, so the path does not depend on the system's narrow
    // encoding.
    const std::filesystem::path chosen(std::u8string(configured->begin(), configured->end()));
    if (is_file(chosen)) return chosen;
    // A configured browser that is missing is an error; the candidates are not tried as a
    // fallback.
    return "KELDRA_BROWSER désigne un programme introuvable : " + *configured;
  }
  for (const auto& candidate : candidates) {
    if (is_file(candidate)) return candidate;
  }
  return "Aucun navigateur pour ouvrir la fenêtre de l'application : installez " + std::string(install_advice) +
         ", puis relancez KELDRA Gymora.";
}

std::vector<std::string> browser_arguments(const BrowserLaunch& launch) {
  // The browser's own path comes first, as the first element of the argument vector. The launch
  // token is added to the URL unescaped.
  return {utf8_path(launch.browser),
          "--app=" + window_origin(launch.port) + std::string(kLaunchPath) + "?" + std::string(kLaunchParameter) +
              "=" + launch.launch_token,
          "--user-data-dir=" + utf8_path(launch.profile),
          "--no-first-run",
          "--no-default-browser-check",
          "--window-size=" + std::to_string(launch.width) + "," + std::to_string(launch.height)};
}

std::string utf8_path(const std::filesystem::path& path) {
  // The bytes of the UTF-8 form are copied into a plain string unchanged.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace keldra_gymora
