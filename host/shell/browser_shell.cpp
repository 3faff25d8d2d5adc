// The browser-window backend: the interface in the system's Chromium-family browser in app mode (a
// window without browser chrome, with its own profile), served by a loopback server of the host on
// a fixed origin. See browser_routes.hpp for who may call the bridge, browser_presence.hpp for
// when the window is gone.

#include "commands/update_commands.hpp"
#include "platform/browser_process.hpp"
#include "platform/platform.hpp"
#include "platform/system_label.hpp"
#include "shell/browser_instance.hpp"
#include "shell/browser_launch.hpp"
#include "shell/browser_presence.hpp"
#include "shell/browser_server.hpp"
#include "shell/close_request.hpp"
#include "shell/shell.hpp"

#include <asio.hpp>

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace keldra_gymora {
namespace {

constexpr std::chrono::milliseconds kWatchInterval{200};

std::string port_in_use(std::uint16_t port) {
  return "le port " + std::to_string(port) +
         " de la fenêtre est déjà utilisé par un autre programme. Fermez ce programme ou redémarrez "
         "l'ordinateur, puis relancez KELDRA Gymora.";
}

class BrowserShell final : public Shell {
 public:
  BrowserShell(ShellSettings settings, const CommandTable& table) : settings_(std::move(settings)), table_(table) {}

  std::optional<std::string> run() override {
    const auto port = window_port(platform::environment("KELDRA_WINDOW_PORT"));
    if (const auto* error = std::get_if<std::string>(&port)) return *error;
    port_ = std::get<std::uint16_t>(port);
    auto browser = choose_browser(
        platform::environment("KELDRA_BROWSER"), platform::browser_candidates(),
        [](const std::filesystem::path& p) {
          std::error_code ec;
          return std::filesystem::is_regular_file(p, ec);
        },
        platform::browser_install_advice());
    if (const auto* error = std::get_if<std::string>(&browser)) return *error;
    browser_ = std::get<std::filesystem::path>(std::move(browser));
    profile_ = settings_.profile_folder / "navigateur";
    if (!platform::make_private_folder(profile_)) return "dossier du navigateur inutilisable : " + utf8_path(profile_);

    const auto session = random_key();
    const auto instance = random_key();
    if (!session || !instance) return std::string("source aléatoire du système indisponible");

    asio::io_context io;
    WindowPresence presence;
    BrowserServer server(
        io, {port_, settings_.content_security_policy, {*session, *instance}, std::string(platform::kSystemLabel)},
        table_, presence, [this, &server] {
          if (auto error = open_window(server, false)) std::cerr << *error << '\n';
        });
    if (const auto ec = server.listen()) {
      // Windows refuses a port another listener holds exclusively (as this one does) as access denied.
      if (*ec != asio::error::address_in_use && *ec != asio::error::access_denied) {
        return "port local de la fenêtre inutilisable : " + ec->message();
      }
      return handed_to_running_instance() ? std::nullopt : std::optional<std::string>(port_in_use(port_));
    }
    const auto token_file = instance_token_file(settings_.profile_folder);
    if (!write_instance_token(token_file, *instance)) return "jeton d'instance impossible à écrire : " + utf8_path(token_file);
    if (auto error = open_window(server, true)) return *error;

    asio::steady_timer watch(io);
    std::optional<WindowPresence::Clock::time_point> closing_since;
    std::function<void()> check = [&] {
      const auto now = WindowPresence::Clock::now();
      if (first_browser_ && first_browser_->has_exited()) {
        presence.browser_exited(now);
        first_browser_.reset();
      }
      std::erase_if(other_browsers_, [](const auto& process) { return process->has_exited(); });
      // Making way for an update's installer: the browser closes its windows as for its user, and
      // the host follows as after any closed window, or after the grace time at the latest.
      if (application_close().due(now)) {
        if (!closing_since) {
          closing_since = now;
          if (first_browser_) first_browser_->close_windows();
          for (const auto& process : other_browsers_) process->close_windows();
        } else if (now - *closing_since >= WindowPresence::kGrace) {
          return io.stop();
        }
      }
      if (presence.window_gone(now)) return io.stop();
      watch.expires_after(kWatchInterval);
      watch.async_wait([&](const asio::error_code& ec) {
        if (!ec) check();
      });
    };
    check();
    io.run();
    // No installer may start with no window to follow it, and the program must not wait for it.
    stop_updates_on_window_close();
    if (read_instance_token(token_file) == *instance) {
      std::error_code ignored;
      std::filesystem::remove(token_file, ignored);
    }
    return std::nullopt;
  }

 private:
  // Another start found the port taken: the running application opens one more window, when it is ours.
  bool handed_to_running_instance() const {
    const auto token = read_instance_token(instance_token_file(settings_.profile_folder));
    return token && ask_running_instance(port_, *token);
  }

  // Starts the browser on a fresh launch token. The first start is the window whose end ends the
  // host; later ones usually hand their window to that browser and exit at once.
  std::optional<std::string> open_window(BrowserServer& server, bool first) {
    const auto token = server.new_launch_token();
    if (!token) return std::string("source aléatoire du système indisponible");
    const auto& w = settings_.identity.window;
    auto started = platform::start_watched(
        browser_arguments({browser_, profile_, port_, *token, w.width, w.height}));
    if (auto* error = std::get_if<std::string>(&started)) {
      return "navigateur impossible à démarrer (" + utf8_path(browser_) + ") : " + *error;
    }
    auto& process = std::get<std::unique_ptr<platform::StartedProcess>>(started);
    if (first) {
      first_browser_ = std::move(process);
    } else {
      other_browsers_.push_back(std::move(process));
    }
    return std::nullopt;
  }

  ShellSettings settings_;
  const CommandTable& table_;
  std::uint16_t port_ = kDefaultWindowPort;
  std::filesystem::path browser_;
  std::filesystem::path profile_;
  std::unique_ptr<platform::StartedProcess> first_browser_;
  std::vector<std::unique_ptr<platform::StartedProcess>> other_browsers_;
};

}  // namespace

std::unique_ptr<Shell> make_browser_shell(ShellSettings settings, const CommandTable& table) {
  return std::make_unique<BrowserShell>(std::move(settings), table);
}

}  // namespace keldra_gymora
