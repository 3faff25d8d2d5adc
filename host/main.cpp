// Process start: the identity, the one Wi-Fi runtime record, the command table, then either the
// window or the stdio bridge.
//
//   keldra-gymora                   the application window (this system's default backend)
//   keldra-gymora --window=browser  the window in the system's browser, in app mode on a loopback origin
//   keldra-gymora --automation      the window, drivable by a WebDriver session (end-to-end tests)
//   keldra-gymora --bridge-stdio    the command table without a window, one JSON request per line

#include "commands/all_commands.hpp"
#include "commands/stdio_bridge.hpp"
#include "commands/wifi_commands.hpp"
#include "config.hpp"
#include "identity.hpp"
#include "platform/platform.hpp"
#include "platform/start_failure.hpp"
#include "shell/content_security_policy.hpp"
#include "shell/shell.hpp"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>

namespace {

constexpr std::string_view kStartFailure = "Erreur au démarrage de l'application KELDRA";

enum class Mode { window, browser_window, automation, bridge_stdio };

// Per user and stable across updates: keyed by the package identifier under local application data,
// and reachable by its owner alone, since it holds the whole database. Never a shared temporary
// folder instead: the reason the window cannot start without it.
std::variant<std::filesystem::path, std::string> private_profile_folder() {
  const auto base = keldra_gymora::platform::local_data_folder();
  if (!base) return std::string("dossier de données introuvable (ni XDG_DATA_HOME ni HOME)");
  const auto folder = *base / std::string(keldra_gymora::kIdentity.package_id);
  if (!keldra_gymora::platform::make_private_folder(folder)) {
    return "dossier de données inutilisable : " + folder.string();
  }
  return folder;
}

int start(Mode mode) {
  using namespace keldra_gymora;
  const WifiRuntimePtr wifi = make_wifi_runtime();
  const CommandTable table = make_command_table(*wifi);
  if (mode == Mode::bridge_stdio) {
    platform::use_binary_standard_streams();
    std::ios::sync_with_stdio(false);
    return run_stdio_bridge(table, std::cin, std::cout);
  }
  auto profile = private_profile_folder();
  if (auto* error = std::get_if<std::string>(&profile)) {
    platform::tell_start_failure(kStartFailure, *error);
    return 1;
  }
  ShellSettings settings{.identity = kIdentity,
                         .content_security_policy = content_security_policy(config::kMakerDomain),
                         .profile_folder = std::get<std::filesystem::path>(std::move(profile)),
                         .automation = mode == Mode::automation};
  auto shell = mode == Mode::browser_window ? make_browser_shell(std::move(settings), table)
                                            : make_shell(std::move(settings), table);
  if (auto error = shell->run()) {
    platform::tell_start_failure(kStartFailure, *error);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Mode mode = Mode::window;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--bridge-stdio") {
      mode = Mode::bridge_stdio;
    } else if (arg == "--automation") {
      mode = Mode::automation;
    } else if (arg == "--window=browser") {
      mode = Mode::browser_window;
    } else {
      std::cerr << "Option inconnue : " << arg
                << "\nUsage : keldra-gymora [--window=browser | --automation | --bridge-stdio]\n";
      return 2;
    }
  }
  try {
    return start(mode);
  } catch (const std::exception& e) {
    std::cerr << kStartFailure << '\n' << e.what() << '\n';
    return 1;
  }
}
