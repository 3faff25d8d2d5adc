// What a restart of the program keeps, through its stdio bridge: the port it served on, the
// main device's identifier, the sign-in limits, and the collaborators' accepted changes, which the
// window can pull at once without turning sharing on.

#include <gtest/gtest.h>

#include <asio.hpp>
#include <random>
#include <regex>

#include "bridge_process.hpp"
#include "http_client.hpp"
#include "platform/platform.hpp"
#include "route_fixture.hpp"

namespace keldra_gymora::lan {
namespace {

namespace fs = std::filesystem;

class Restart : public ::testing::Test {
 protected:
  // Each test gets a randomly named home, so it starts with no state file and leaves none for
  // another test.
  void SetUp() override {
    home = platform::temp_folder() / ("keldra-lan-restart-" + std::to_string(std::random_device{}()));
    fs::create_directories(home);
  }
  void TearDown() override { fs::remove_all(home); }

  // The snapshot carries the package identifier, which places the state file, and one team account
  // to sign in with.
  static Json start_args(std::uint16_t port) {
    Json snapshot = Json::object();
    snapshot["identifiant_paquet"] = "com.keldra.gymora";
    snapshot["comptes"] = Json::array({testing::team_account("c-op", "caisse", "operateur")});
    snapshot["tables"] = Json::parse(R"({"adherents":[]})");
    Json args = Json::object();
    args["port"] = port;
    args["snapshotJson"] = to_text(snapshot);
    return args;
  }

  // The status of a start, or the start's error in "erreur".
  static Json start(testing::BridgeProcess& bridge, std::uint16_t port) {
    const Json answer = bridge.command("demarrer_serveur_wifi", start_args(port));
    // A successful answer holds the status as JSON text under "ok"; a failed one is returned
    // whole, with its "erreur".
    return answer.contains("ok") ? Json::parse(answer["ok"].get<std::string>()) : answer;
  }

  static Json pull(testing::BridgeProcess& bridge) {
    // Pulling does not need a started server.
    return Json::parse(bridge.command("tirer_mutations_wifi")["ok"].get<std::string>());
  }

  // The tests sign in with "pin-c-op" to succeed and with any other PIN to fail.
  static testing::Answer sign_in(std::uint16_t port, const std::string& pin) {
    return testing::request(port, "POST", "/api/wifi/login", "",
                            R"({"identifiant":"caisse","pin_hash_hex":")" + pin + R"(","mot_de_passe_hash_hex":"mdp-c-op"})");
  }

  fs::path home;
};

TEST_F(Restart, ThePortAndTheDeviceIdentifierAreKeptAndATakenPortIsAnError) {
  const std::uint16_t chosen = testing::free_port();
  ASSERT_NE(chosen, 0);
  std::string device;
  {
    testing::BridgeProcess first(KELDRA_HOST_BINARY, home);
    ASSERT_EQ(start(first, chosen)["port"], chosen);
    device = testing::request(chosen, "GET", "/api/wifi/info").json()["appareil_maitre"];
    // The main device's identifier is 32 lowercase hexadecimal characters, and the second run must
    // report the same one.
    EXPECT_TRUE(std::regex_match(device, std::regex("[0-9a-f]{32}"))) << device;
  }
  {
    testing::BridgeProcess second(KELDRA_HOST_BINARY, home);
    // Port 0 asks for the port that the first run served on, read back from the state file.
    const Json status = start(second, 0);
    EXPECT_EQ(status["port"], chosen) << "port 0 means the port served on last";
    EXPECT_EQ(testing::request(chosen, "GET", "/api/wifi/info").json()["appareil_maitre"], device);
  }

  asio::io_context io;
  // The test process binds the saved port itself and keeps it bound while the third run tries to
  // start on it.
  asio::ip::tcp::acceptor other_program(io, {asio::ip::address_v4::any(), chosen});
  testing::BridgeProcess third(KELDRA_HOST_BINARY, home);
  const auto status = [&] { return Json::parse(third.command("etat_serveur_wifi")["ok"].get<std::string>()); };
  EXPECT_EQ(status()["port"], chosen) << "the status tells the port a start will take";
  EXPECT_EQ(start(third, 0)["erreur"],
            "Impossible d'ouvrir le port Wi-Fi local : le port " + std::to_string(chosen) +
                " est déjà utilisé par un autre programme. Fermez ce programme ou redémarrez l'ordinateur, "
                "puis réactivez le partage.");
  // A failed start leaves the server stopped.
  EXPECT_EQ(status()["actif"], false);
}

TEST_F(Restart, AcceptedChangesArePulledOnceWithoutStartingTheServer) {
  const std::uint16_t port = testing::free_port();
  const std::string change =
      R"({"type":"upsert","table":"adherents","op_uuid":"op-1","record":{"id":"a1","nom":"Mabiala"}})";
  {
    testing::BridgeProcess first(KELDRA_HOST_BINARY, home);
    ASSERT_EQ(start(first, port)["port"], port);
    const testing::Answer login = sign_in(port, "pin-c-op");
    ASSERT_EQ(login.status, 200) << login.body;
    EXPECT_EQ(login.json()["appareil_maitre"], testing::request(port, "GET", "/api/wifi/info").json()["appareil_maitre"]);
    ASSERT_EQ(testing::request(port, "POST", "/api/wifi/mutate", login.json()["token"], change).status, 200);
    // SIGKILL gives the program no chance to stop cleanly, so the change must already be on disk
    // by the time /api/wifi/mutate answered 200.
    first.kill();
  }
  {
    testing::BridgeProcess second(KELDRA_HOST_BINARY, home);
    const Json pulled = pull(second);
    ASSERT_EQ(pulled["mutations"].size(), 1u) << pulled;
    EXPECT_EQ(pulled["mutations"][0]["op_uuid"], "op-1");
    EXPECT_EQ(pulled["mutations"][0]["record"]["nom"], "Mabiala");
    // A second pull in the same run is empty, because a change is handed over only once.
    EXPECT_EQ(pull(second)["mutations"], Json::array());
    second.kill();
  }
  // A third run checks that the pull also removed the change from the state file, and not only
  // from memory.
  testing::BridgeProcess third(KELDRA_HOST_BINARY, home);
  EXPECT_EQ(pull(third)["mutations"], Json::array()) << "a pulled change has left the state file";
}

TEST_F(Restart, ALockedAccountStaysLockedAfterARestart) {
  const std::uint16_t port = testing::free_port();
  const std::regex too_many("Trop de tentatives : réessayez dans ([0-9]+) s\\.");
  const auto seconds_left = [&](const testing::Answer& a) {
    std::smatch m;
    const std::string erreur = a.json().value("erreur", "");
    return std::regex_match(erreur, m, too_many) ? std::stoi(m[1]) : -1;
  };
  {
    testing::BridgeProcess first(KELDRA_HOST_BINARY, home);
    ASSERT_EQ(start(first, port)["port"], port);
    // Each of the five wrong PINs gets 401. The fifth locks the account, so even the right PIN is
    // then refused with 429.
    for (int i = 0; i < 5; ++i) {
      const testing::Answer wrong = sign_in(port, "pin-faux");
      ASSERT_EQ(wrong.status, 401) << wrong.body;
      EXPECT_EQ(wrong.json()["erreur"], "Code PIN incorrect.");
    }
    const testing::Answer locked = sign_in(port, "pin-c-op");
    EXPECT_EQ(locked.status, 429) << locked.body;
    EXPECT_TRUE(locked.head.starts_with("HTTP/1.1 429 Too Many Requests\r\n")) << locked.head;
    EXPECT_EQ(locked.json()["ok"], false);
    // The lock lasts 30 s; the lower bound of 25 s leaves time for the requests already made.
    EXPECT_GE(seconds_left(locked), 25) << locked.body;
    EXPECT_LE(seconds_left(locked), 30) << locked.body;
  }
  testing::BridgeProcess second(KELDRA_HOST_BINARY, home);
  // Port 0 again reuses the saved port, so the same address answers.
  ASSERT_EQ(start(second, 0)["port"], port);
  const testing::Answer still = sign_in(port, "pin-c-op");
  EXPECT_EQ(still.status, 429) << still.body;
  // The lock came back from the state file with at least one second left.
  EXPECT_GE(seconds_left(still), 1) << still.body;
}

}  // namespace
}  // namespace keldra_gymora::lan
