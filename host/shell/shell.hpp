#pragma once
// The window of the application, behind one small interface so that each platform brings its own
// webview backend (WebKitGTK here; WebView2 on Windows) without touching the commands.
// A backend opens the window with the identity's settings, serves the embedded bundle on the app
// scheme (see bundle_file.hpp) with the Content-Security-Policy, injects its bridge script at
// document start in the top frame, and hands calls to a PageBridge, answering on its UI thread.

#include "commands/command_table.hpp"
#include "identity.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace keldra_gymora {

struct ShellSettings {
  Identity identity;
  std::string content_security_policy;
  // The per-user webview profile (the interface's database and preferences) and its cache.
  std::filesystem::path profile_folder;
  // Lets a WebDriver session drive the window (end-to-end tests); off in normal use.
  bool automation = false;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the window and runs until it is closed. The reason when the shell cannot start.
  virtual std::optional<std::string> run() = 0;
};

// The backend of this platform.
std::unique_ptr<Shell> make_shell(ShellSettings settings, const CommandTable& table);

}  // namespace keldra_gymora
