// The server's threads against handlers that fail or wait: the trouble of one connection stays its own.

#include "lan/lan_server.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "http_client.hpp"
#include "lan/wifi_commands.hpp"

namespace keldra_gymora::lan {
namespace {

using namespace std::chrono_literals;
using testing::parse_answer;
using testing::send_raw;

// A running server whose requests go through `handler`.
struct ServerWithHandler {
  // Starts a real server with `handler` in place of the route table, on a port the system just
  // freed. `port` stays 0 when the start fails, which each test asserts against.
  explicit ServerWithHandler(RequestHandler handler) {
    runtime.environment.data_root.reset();
    runtime.server = std::make_unique<LanServer>(runtime, std::move(handler));
    const Outcome started = demarrer_serveur_wifi(runtime, testing::free_port(), "{}");
    // The bound port is read back from the "port" field of the start command's JSON result.
    if (started.ok()) port = Json::parse(*started.value())["port"].get<std::uint16_t>();
  }
  WifiRuntime runtime;
  std::uint16_t port = 0;
};

// The route table, except that the query "panne=…" makes the handler throw.
HttpResponse failing_on_request(WifiRuntime& runtime, const HttpRequest& request) {
  // One query throws a std::exception and the other throws a plain int, so both kinds of throw are
  // covered.
  if (request.query == "panne=exception") throw std::runtime_error("panne");
  if (request.query == "panne=valeur") throw 42;
  return handle_request(runtime, request);
}

TEST(LanServer, AHandlerThatThrowsClosesItsConnectionAndTheServerGoesOn) {
  ServerWithHandler server(failing_on_request);
  ASSERT_NE(server.port, 0);
  for (const char* path : {"/favicon.svg", "/api/wifi/info"}) {
    for (const char* failure : {"exception", "valeur"}) {
      SCOPED_TRACE(std::string(path) + " " + failure);
      // The failing request gets no bytes at all and its connection is closed.
      const auto failed = send_raw(server.port, "GET " + std::string(path) + "?panne=" + failure + " HTTP/1.1\r\n\r\n");
      EXPECT_TRUE(failed.closed);
      EXPECT_EQ(failed.received, "");
      // A normal request to the same path right after still gets 200, so the failure stayed with
      // its own connection.
      EXPECT_EQ(parse_answer(send_raw(server.port, "GET " + std::string(path) + " HTTP/1.1\r\n\r\n").received).status, 200);
    }
  }
}

TEST(LanServer, InterfaceFilesAreServedWhileRequestsWaitForTheState) {
  std::mutex entered_mutex;
  std::condition_variable entered_changed;
  int entered = 0;
  ServerWithHandler server([&](WifiRuntime& runtime, const HttpRequest& request) {
    // Only requests that need the shared state are counted, and the count is taken before
    // handle_request waits for the lock. It therefore shows how many of them have reached the
    // handler.
    if (locks_shared_state(request)) {
      std::lock_guard lock(entered_mutex);
      ++entered;
      entered_changed.notify_all();
    }
    return handle_request(runtime, request);
  });
  ASSERT_NE(server.port, 0);
  std::vector<std::future<testing::Exchange>> waiting;
  // Holding runtime.mutex here keeps every request that needs the state waiting inside the
  // handler.
  std::unique_lock state(server.runtime.mutex);  // as a long command of the window would hold it
  for (int i = 0; i < 4; ++i) {
    waiting.push_back(std::async(std::launch::async, [&] {
      return send_raw(server.port, "GET /api/wifi/info HTTP/1.1\r\n\r\n", 30s);
    }));
  }
  {
    std::unique_lock lock(entered_mutex);
    // Waits up to 20 s until at least two info requests are inside the handler and blocked on the
    // lock.
    ASSERT_TRUE(entered_changed.wait_for(lock, 20s, [&] { return entered >= 2; }));
  }
  // The icon and the page are answered while the lock is still held, so interface files never wait
  // for the state.
  EXPECT_EQ(parse_answer(send_raw(server.port, "GET /favicon.svg HTTP/1.1\r\n\r\n").received).status, 200);
  EXPECT_EQ(parse_answer(send_raw(server.port, "GET /rejoindre-equipe HTTP/1.1\r\n\r\n").received).status, 200);
  state.unlock();
  // Once the lock is released, each of the four waiting requests finishes with 200. Their 30 s
  // limit covers the time spent waiting.
  for (auto& w : waiting) EXPECT_EQ(parse_answer(w.get().received).status, 200);
}

}  // namespace
}  // namespace keldra_gymora::lan
