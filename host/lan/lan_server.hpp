#pragma once
// The listener of the Wi-Fi server and the threads that serve its connections.

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <optional>
#include <vector>

#include <asio.hpp>

#include "lan/connection.hpp"
#include "lan/router.hpp"
#include "lan/wifi_runtime.hpp"

namespace keldra_gymora::lan {

class LanServer {
 public:
  // `handler` answers each request; the route table unless a test puts another in its place.
  explicit LanServer(WifiRuntime& runtime, RequestHandler handler = handle_request);
  ~LanServer();
  LanServer(const LanServer&) = delete;
  LanServer& operator=(const LanServer&) = delete;

  // Binds a listener on all IPv4 interfaces at exactly `port` (never another: phones know the server
  // by its address); the French error of the start command when it cannot. `announced_ip` is the
  // address told to collaborators, one of the names requests may give the server.
  std::optional<std::string> open_listener(std::uint16_t port, const std::string& announced_ip);

  // Accepts connections on the opened listener while the runtime's running flag is set.
  void start_accepting();

  // Closes the listener; connections already accepted finish normally.
  void close_listener();

 private:
  class Listener;

  asio::thread_pool state_work_;
  ConnectionServices services_;
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::vector<std::thread> threads_;
  std::shared_ptr<Listener> listener_;
};

}  // namespace keldra_gymora::lan
