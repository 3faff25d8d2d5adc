/*
 * Drives the Wi-Fi commands against a real runtime and real sockets. It covers port taking and
 * reporting, the status through start, stop and restart, when the state file is read, and which
 * local addresses may be announced. Most tests unset the data root so that no state file is
 * involved; the state-file test points it at its own temporary folder.
 */
#include "lan/wifi_commands.hpp"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <fstream>
#include <memory>
#include <random>
#include <regex>

#include "http_client.hpp"
#include "lan/lan_server.hpp"
#include "lan/local_address.hpp"
#include "platform/platform.hpp"

namespace keldra_gymora::lan {
namespace {

namespace fs = std::filesystem;

// Starts the server and parses the status it returns. A failed start is reported and yields an
// empty Json, so the caller's own checks show the mismatch.
Json started_status(WifiRuntime& runtime, std::uint16_t port, const std::string& snapshot = "{}") {
  const Outcome outcome = demarrer_serveur_wifi(runtime, port, snapshot);
  EXPECT_TRUE(outcome.ok()) << outcome.error();
  return outcome.ok() ? Json::parse(*outcome.value()) : Json();
}

TEST(WifiCommands, StartListensOnExactlyItsPortOrSaysThatItIsTaken) {
  const std::uint16_t port = testing::free_port();
  ASSERT_NE(port, 0);
  WifiRuntime runtime;
  // An unset data root means no state file, so the state keeps its defaults.
  runtime.environment.data_root.reset();
  {
    asio::io_context io;
    // Holds the port on every address while the start is tried, and frees it when this block ends.
    asio::ip::tcp::acceptor other_program(io, {asio::ip::address_v4::any(), port});
    const Outcome refused = demarrer_serveur_wifi(runtime, port, "{}");
    EXPECT_EQ(refused.error(), "Impossible d'ouvrir le port Wi-Fi local : le port " + std::to_string(port) +
                                   " est déjà utilisé par un autre programme. Fermez ce programme ou redémarrez "
                                   "l'ordinateur, puis réactivez le partage.");
    EXPECT_EQ(Json::parse(*etat_serveur_wifi(runtime).value())["actif"], false);
  }
  EXPECT_EQ(started_status(runtime, port)["port"], port);
  arreter_serveur_wifi(runtime);
  // The successful start stored its port in the state, and a start with 0 takes it back.
  EXPECT_EQ(started_status(runtime, 0)["port"], port) << "0: the port served on last";
}

TEST(WifiCommands, StatusFollowsStartAndStop) {
  WifiRuntime runtime;
  runtime.environment.data_root.reset();
  // The exact text also fixes the key order of the status record and the state's defaults before
  // any start.
  EXPECT_EQ(*etat_serveur_wifi(runtime).value(),
            R"({"actif":false,"ip":"127.0.0.1","port":47820,"url_base":"","sessions":[],"revision":1})");

  const Json status = started_status(runtime, testing::free_port(), "pas du JSON");
  EXPECT_EQ(status["actif"], true);
  EXPECT_EQ(status["revision"], 1) << "an invalid snapshot is skipped, not refused";
  const std::string ip = status["ip"];
  EXPECT_TRUE(std::regex_match(ip, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << ip;
  const auto port = status["port"].get<std::uint16_t>();
  EXPECT_EQ(status["url_base"], "http://" + ip + ":" + std::to_string(port));

  // While running, the snapshot is applied and the status returned at once, so the other port is
  // never opened.
  const Json again = started_status(runtime, static_cast<std::uint16_t>(port + 5), "{}");
  EXPECT_EQ(again["port"], port) << "a running server keeps its port";
  EXPECT_EQ(again["revision"], 2) << "the snapshot is still applied";

  EXPECT_TRUE(arreter_serveur_wifi(runtime).ok());
  EXPECT_FALSE(arreter_serveur_wifi(runtime).value().has_value());
  const Json stopped = Json::parse(*etat_serveur_wifi(runtime).value());
  EXPECT_EQ(stopped["actif"], false);
  EXPECT_EQ(stopped["url_base"], "");
  // The listener is closed, so no bytes come back within two seconds.
  EXPECT_TRUE(testing::send_raw(port, "GET /api/wifi/info HTTP/1.1\r\n\r\n", std::chrono::seconds(2)).received.empty());

  const Json restarted = started_status(runtime, port);
  EXPECT_EQ(restarted["port"], port) << "a restart takes its port back";
  EXPECT_EQ(testing::request(port, "GET", "/api/wifi/info").status, 200);
}

TEST(WifiCommands, TheStateFileIsReadAtItsFirstNeedAndAtEachStartWithASnapshot) {
  const fs::path root = platform::temp_folder() / ("keldra-lan-start-" + std::to_string(std::random_device{}()));
  const fs::path file = root / "KELDRA" / "com.keldra.gymora" / "wifi_state.json";
  fs::create_directories(file.parent_path());
  const auto write = [&](const std::string& text) { std::ofstream(file) << text; };
  const auto make_runtime = [&] {
    auto runtime = std::make_unique<WifiRuntime>();
    runtime->environment.data_root = root;
    runtime->state.identifiant_paquet = "com.keldra.gymora";
    return runtime;
  };
  const std::string kept = R"({"type":"upsert","table":"t","op_uuid":"op-k","record":{"id":"r"},"utilisateur":"caisse"})";
  // Revision 50, one applied operation and one kept mutation: values that no default state holds.
  write(R"({"sessions":[],"applied_op_uuids":["op-ancien"],"revision":50,"mutations":[)" + kept + "]}");

  // Before anything is pushed, and even with a snapshot that is not JSON, the start reads what it
  // is about to write over.
  auto runtime = make_runtime();
  // The invalid snapshot is skipped, yet load_state_file_once reads the file before the start
  // commits the state over it.
  EXPECT_EQ(started_status(*runtime, testing::free_port(), "nope")["revision"], 50);
  EXPECT_EQ(runtime->state.applied_op_uuids.front(), "op-ancien");
  arreter_serveur_wifi(*runtime);
  // A fresh runtime has not read the file yet; the first start wrote it back with the kept
  // mutation still in it.
  runtime = make_runtime();
  const Json pulled = Json::parse(*tirer_mutations_wifi(*runtime).value());
  ASSERT_EQ(pulled["mutations"].size(), 1u) << "a pull before any start hands over what the file kept";
  EXPECT_EQ(pulled["revision"], 50);
  // The first pull emptied the queue and saved the file.
  EXPECT_EQ(Json::parse(*tirer_mutations_wifi(*runtime).value())["mutations"], Json::array());

  // Each start with a snapshot reads it again: a file changed meanwhile counts.
  write(R"({"revision":70})");
  // A valid snapshot makes the start call load_state_file rather than the once-only read, so the
  // new revision is seen although this runtime read the file already.
  EXPECT_EQ(started_status(*runtime, testing::free_port(), R"({"identifiant_paquet":"com.keldra.gymora"})")["revision"], 70);
  fs::remove_all(root);
}

TEST(LocalAddress, OnlyReachableAddressesAreAnnounced) {
  // 169.253 passes: only the 169.254 block is left out, along with loopback and 0.0.0.0.
  const std::pair<std::array<std::uint8_t, 4>, bool> cases[] = {
      {{192, 168, 1, 20}, true}, {{10, 0, 0, 5}, true},   {{127, 0, 1, 1}, false},
      {{0, 0, 0, 0}, false},     {{169, 254, 3, 4}, false}, {{169, 253, 3, 4}, true},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(is_announceable(address), expected);
  EXPECT_FALSE(discover_local_address().starts_with("169.254."));
}

}  // namespace
}  // namespace keldra_gymora::lan
