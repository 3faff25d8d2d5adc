#pragma once
// The browser window's loopback server: the embedded bundle with its Content-Security-Policy, the
// launch address, the bridge, the pages' keep-alive requests and other starts' requests for a
// window, on 127.0.0.1 only. Everything runs on the thread that runs the io_context given, which is
// the window's UI thread: the bridge answers there too.

#include "commands/command_table.hpp"
#include "shell/browser_presence.hpp"
#include "shell/browser_routes.hpp"

#include <asio.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace keldra_gymora {

struct WindowServerSettings {
  std::uint16_t port = 0;
  std::string content_security_policy;
  WindowKeys keys;
  // "windows" or "linux", told to the page in the window mark.
  std::string system_label;
};

class BrowserServer {
 public:
  // `another_window` runs when another start of the program asks for one more window.
  BrowserServer(asio::io_context& io, WindowServerSettings settings, const CommandTable& table,
                WindowPresence& presence, std::function<void()> another_window);
  ~BrowserServer();
  BrowserServer(const BrowserServer&) = delete;
  BrowserServer& operator=(const BrowserServer&) = delete;

  // Listens on 127.0.0.1 at exactly the settings' port and starts accepting; the error otherwise.
  std::optional<asio::error_code> listen();

  // A fresh launch token, good for one page load; nothing when the system gave no random bytes.
  std::optional<std::string> new_launch_token();

  // Shared with the connections, which may outlive the server object until the io_context ends.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

// 32 bytes of the system's random source as 64 hexadecimal digits; nothing when it failed.
std::optional<std::string> random_key();

}  // namespace keldra_gymora
