#include "lan/wifi_commands.hpp"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <fstream>
#include <random>
#include <regex>

#include "http_client.hpp"
#include "lan/lan_server.hpp"
#include "lan/local_address.hpp"
#include "platform/platform.hpp"

namespace keldra_gymora::lan {
namespace {

namespace fs = std::filesystem;

// Listeners held on `count` consecutive free ports; the first of them.
struct HeldPorts {
  explicit HeldPorts(int count) {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 50 && acceptors.empty(); ++attempt) {
      first = static_cast<std::uint16_t>(20000 + random() % 20000);
      for (int i = 0; i < count; ++i) {
        auto& a = acceptors.emplace_back(io);
        asio::error_code ec;
        a.open(asio::ip::tcp::v4(), ec);
        if (!ec) a.bind({asio::ip::address_v4::any(), static_cast<std::uint16_t>(first + i)}, ec);
        if (!ec) a.listen(1, ec);
        if (ec) {
          acceptors.clear();
          break;
        }
      }
    }
  }
  asio::io_context io;
  std::vector<asio::ip::tcp::acceptor> acceptors;
  std::uint16_t first = 0;
};

Json started_status(WifiRuntime& runtime, std::uint16_t port, const std::string& snapshot = "{}") {
  const Outcome outcome = demarrer_serveur_wifi(runtime, port, snapshot);
  EXPECT_TRUE(outcome.ok()) << outcome.error();
  return outcome.ok() ? Json::parse(*outcome.value()) : Json();
}

TEST(WifiCommands, CandidatePortsStopBefore65535) {
  EXPECT_EQ(candidate_ports(0).front(), 47820);
  EXPECT_EQ(candidate_ports(0).back(), 47829);
  EXPECT_EQ(candidate_ports(65530), (std::vector<std::uint16_t>{65530, 65531, 65532, 65533, 65534}));
  EXPECT_TRUE(candidate_ports(65535).empty());
}

TEST(WifiCommands, StartTakesTheNextFreePortThenASystemPort) {
  HeldPorts held(10);
  ASSERT_FALSE(held.acceptors.empty());
  {
    WifiRuntime runtime;
    runtime.environment.data_root.reset();
    held.acceptors.erase(held.acceptors.begin() + 1, held.acceptors.end());
    EXPECT_EQ(started_status(runtime, held.first)["port"], held.first + 1);
  }
  HeldPorts ten(10);
  ASSERT_FALSE(ten.acceptors.empty());
  WifiRuntime runtime;
  runtime.environment.data_root.reset();
  const Json status = started_status(runtime, ten.first);
  const auto port = status["port"].get<std::uint16_t>();
  EXPECT_TRUE(port < ten.first || port >= ten.first + 10) << port;
  EXPECT_EQ(testing::request(port, "GET", "/api/wifi/info").status, 200);
}

TEST(WifiCommands, StatusFollowsStartAndStop) {
  WifiRuntime runtime;
  runtime.environment.data_root.reset();
  EXPECT_EQ(*etat_serveur_wifi(runtime).value(),
            R"({"actif":false,"ip":"127.0.0.1","port":47820,"url_base":"","sessions":[],"revision":1})");

  const Json status = started_status(runtime, 0, "pas du JSON");
  EXPECT_EQ(status["actif"], true);
  EXPECT_EQ(status["revision"], 1) << "an invalid snapshot is skipped, not refused";
  const std::string ip = status["ip"];
  EXPECT_TRUE(std::regex_match(ip, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << ip;
  const auto port = status["port"].get<std::uint16_t>();
  EXPECT_EQ(status["url_base"], "http://" + ip + ":" + std::to_string(port));

  const Json again = started_status(runtime, static_cast<std::uint16_t>(port + 5), "{}");
  EXPECT_EQ(again["port"], port) << "a running server keeps its port";
  EXPECT_EQ(again["revision"], 2) << "the snapshot is still applied";

  EXPECT_TRUE(arreter_serveur_wifi(runtime).ok());
  EXPECT_FALSE(arreter_serveur_wifi(runtime).value().has_value());
  const Json stopped = Json::parse(*etat_serveur_wifi(runtime).value());
  EXPECT_EQ(stopped["actif"], false);
  EXPECT_EQ(stopped["url_base"], "");
  EXPECT_TRUE(testing::send_raw(port, "GET /api/wifi/info HTTP/1.1\r\n\r\n", std::chrono::seconds(2)).received.empty());

  const Json restarted = started_status(runtime, port);
  EXPECT_EQ(restarted["port"], port) << "a restart takes its port back";
  EXPECT_EQ(testing::request(port, "GET", "/api/wifi/info").status, 200);
}

TEST(WifiCommands, AValidSnapshotAtStartLoadsTheStateFile) {
  const fs::path root = platform::temp_folder() / ("keldra-lan-start-" + std::to_string(std::random_device{}()));
  fs::create_directories(root / "KELDRA" / "com.keldra.gymora");
  std::ofstream(root / "KELDRA" / "com.keldra.gymora" / "wifi_state.json")
      << R"({"sessions":[],"applied_op_uuids":["op-ancien"],"revision":50})";
  WifiRuntime runtime;
  runtime.environment.data_root = root;
  EXPECT_EQ(started_status(runtime, 0, "nope")["revision"], 1);
  arreter_serveur_wifi(runtime);
  EXPECT_EQ(started_status(runtime, 0, R"({"identifiant_paquet":"com.keldra.gymora"})")["revision"], 50);
  EXPECT_EQ(runtime.state.applied_op_uuids.front(), "op-ancien");
  fs::remove_all(root);
}

TEST(LocalAddress, OnlyReachableAddressesAreAnnounced) {
  const std::pair<std::array<std::uint8_t, 4>, bool> cases[] = {
      {{192, 168, 1, 20}, true}, {{10, 0, 0, 5}, true},   {{127, 0, 1, 1}, false},
      {{0, 0, 0, 0}, false},     {{169, 254, 3, 4}, false}, {{169, 253, 3, 4}, true},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(is_announceable(address), expected);
  EXPECT_FALSE(discover_local_address().starts_with("169.254."));
}

}  // namespace
}  // namespace keldra_gymora::lan
