#pragma once
// The window of the application, behind one small interface so that each platform brings its own
// backend without touching the commands: WebKitGTK (the Linux default), the browser window (the
// system's Chromium-family browser in app mode on a loopback origin: the Windows default), WebView2 later.
// A backend opens the window with the identity's settings, serves the embedded bundle (see
// bundle_file.hpp) with the Content-Security-Policy, gives the page its bridge (a script injected
// at document start, or the loopback bridge the page finds itself), and hands calls to a
// PageBridge, answering on its UI thread.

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
  // The per-user private data folder: the webview profile (the interface's database and preferences)
  // and its cache, or the browser window's profile folder and instance token.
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

// The default backend of this platform.
std::unique_ptr<Shell> make_shell(ShellSettings settings, const CommandTable& table);

// The browser window, on any platform.
std::unique_ptr<Shell> make_browser_shell(ShellSettings settings, const CommandTable& table);

}  // namespace keldra_gymora
