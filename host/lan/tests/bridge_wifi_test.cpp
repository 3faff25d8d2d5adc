// The six Wi-Fi commands through the built program's stdio bridge: their registration (names,
// arguments, answers) and the server they start.

#include <gtest/gtest.h>

#include <random>

#include "bridge_process.hpp"
#include "http_client.hpp"
#include "platform/platform.hpp"
#include "route_fixture.hpp"

namespace keldra_gymora::lan {
namespace {

namespace fs = std::filesystem;

// Walks the six commands through one program. It reads the status while stopped, tries a start
// with a missing argument, then does a real start, a bad and a good snapshot update, a pull, a
// revocation and a stop. It then checks where the state file went.
TEST(WifiThroughTheBridge, CommandsDriveTheServer) {
  const fs::path home = platform::temp_folder() / ("keldra-lan-bridge-" + std::to_string(std::random_device{}()));
  fs::create_directories(home);
  {
    testing::BridgeProcess bridge(KELDRA_HOST_BINARY, home);
    // Answers to commands carry their result as JSON text under "ok".
    const Json stopped = Json::parse(bridge.command("etat_serveur_wifi")["ok"].get<std::string>());
    EXPECT_EQ(stopped["actif"], false);

    // Without "snapshotJson", the start fails with an "erreur" that names the missing argument.
    EXPECT_EQ(bridge.command("demarrer_serveur_wifi", Json::parse(R"({"port":0})"))["erreur"],
              "demarrer_serveur_wifi : argument « snapshotJson » manquant ou invalide");
    Json args = Json::parse(R"({"snapshotJson":"{\"app_nom\":\"KELDRA Gymora\",)"
                            R"(\"identifiant_paquet\":\"com.keldra.gymora\"}"})");
    // A free port is chosen by the test rather than a fixed one, and requests then go to the port
    // that the status reports.
    args["port"] = testing::free_port();
    const Json status = Json::parse(bridge.command("demarrer_serveur_wifi", args)["ok"].get<std::string>());
    ASSERT_EQ(status["actif"], true);
    const auto port = status["port"].get<std::uint16_t>();
    const testing::Answer info = testing::request(port, "GET", "/api/wifi/info");
    EXPECT_EQ(info.status, 200);
    EXPECT_EQ(info.json()["app_nom"], "KELDRA Gymora");

    // "{" is not valid JSON, so the update is refused with a message starting "Snapshot JSON
    // invalide : ".
    const Json invalid = bridge.command("maj_snapshot_wifi", Json::parse(R"({"snapshotJson":"{"})"));
    EXPECT_TRUE(invalid["erreur"].get<std::string>().starts_with("Snapshot JSON invalide : ")) << invalid;
    // The answer text is compared as it stands, revision included, so any change to its key order
    // or spacing fails here.
    EXPECT_EQ(bridge.command("maj_snapshot_wifi", Json::parse(R"({"snapshotJson":"{}"})"))["ok"],
              R"({"ok":true,"revision":3})");
    EXPECT_EQ(Json::parse(bridge.command("tirer_mutations_wifi")["ok"].get<std::string>())["mutations"], Json::array());
    // Revoking an unknown token is not an error: the answer is "ok" with null.
    EXPECT_EQ(bridge.command("revoquer_session_wifi", Json::parse(R"({"token":"inconnu"})")), Json::parse(R"({"ok":null})"));
    EXPECT_EQ(bridge.command("arreter_serveur_wifi"), Json::parse(R"({"ok":null})"));
    // After the stop, the test expects status 0 from a request to the old port.
    EXPECT_EQ(testing::request(port, "GET", "/api/wifi/info").status, 0);
  }
  // This is checked after the bridge is gone. The file lies under home/data, which the constructor
  // sets as XDG_DATA_HOME, then under KELDRA and the package identifier from the snapshot.
  EXPECT_TRUE(fs::exists(home / "data" / "KELDRA" / "com.keldra.gymora" / "wifi_state.json"))
      << "the state file goes under the local application data, in the pushed package's folder";
  fs::remove_all(home);
}

// The program is killed right after a change is accepted. The next run must restore the session,
// show the change in the snapshot, treat a resend as already applied, and hand the change to one
// pull only.
TEST(WifiThroughTheBridge, AnAcceptedChangeOutlivesAKilledProgramAndIsPulledOnce) {
  const fs::path home = platform::temp_folder() / ("keldra-lan-kill-" + std::to_string(std::random_device{}()));
  fs::create_directories(home);
  Json snapshot = Json::object();
  snapshot["identifiant_paquet"] = "com.keldra.gymora";
  snapshot["comptes"] = Json::array({testing::team_account("c-op", "caisse", "operateur")});
  snapshot["tables"] = Json::parse(R"({"adherents":[]})");
  Json start = Json::object();
  start["port"] = testing::free_port();
  start["snapshotJson"] = to_text(snapshot);
  const auto started_port = [&](testing::BridgeProcess& bridge) {
    const Json answer = bridge.command("demarrer_serveur_wifi", start);
    return answer.contains("ok") ? Json::parse(answer["ok"].get<std::string>())["port"].get<std::uint16_t>() : 0;
  };
  const std::string change =
      R"({"type":"upsert","table":"adherents","op_uuid":"op-1","record":{"id":"a1","nom":"Mabiala"}})";

  std::string token;
  {
    testing::BridgeProcess first(KELDRA_HOST_BINARY, home);
    const std::uint16_t port = started_port(first);
    ASSERT_NE(port, 0);
    const testing::Answer login = testing::request(port, "POST", "/api/wifi/login", "",
                                                   R"({"identifiant":"caisse","pin_hash_hex":"pin-c-op",)"
                                                   R"("mot_de_passe_hash_hex":"mdp-c-op"})");
    ASSERT_EQ(login.status, 200) << login.body;
    token = login.json()["token"];
    ASSERT_EQ(testing::request(port, "POST", "/api/wifi/mutate", token, change).status, 200);
    first.kill();
  }

  testing::BridgeProcess second(KELDRA_HOST_BINARY, home);
  // The second run uses the same arguments, port included, so the token from the first run can be
  // used against it.
  const std::uint16_t port = started_port(second);
  ASSERT_NE(port, 0);
  const Json shown = testing::request(port, "GET", "/api/wifi/snapshot", token).json();
  // The snapshot pushed on start has no members, so the one row comes from the queued change
  // applied again.
  EXPECT_EQ(shown["tables"]["adherents"].size(), 1u) << shown;
  // Sending op-1 again is recognised from the saved operation identifiers instead of being applied
  // twice.
  EXPECT_EQ(testing::request(port, "POST", "/api/wifi/mutate", token, change).json()["idempotent"], true);

  const Json pulled = Json::parse(second.command("tirer_mutations_wifi")["ok"].get<std::string>());
  ASSERT_EQ(pulled["mutations"].size(), 1u) << pulled;
  EXPECT_EQ(pulled["mutations"][0]["op_uuid"], "op-1");
  EXPECT_EQ(pulled["mutations"][0]["record"]["nom"], "Mabiala");
  // The pulled change names the account that sent it.
  EXPECT_EQ(pulled["mutations"][0]["utilisateur"], "caisse");
  EXPECT_EQ(Json::parse(second.command("tirer_mutations_wifi")["ok"].get<std::string>())["mutations"], Json::array());
  fs::remove_all(home);
}

// Both runs push snapshots at the same revision but with different records. The tag must still
// change, so a client holding the old tag is not told that nothing changed.
TEST(WifiThroughTheBridge, ARestartAtTheSameRevisionNeverAnswersAnOlderTag) {
  const fs::path home = platform::temp_folder() / ("keldra-lan-restart-" + std::to_string(std::random_device{}()));
  fs::create_directories(home);
  const std::uint16_t chosen = testing::free_port();
  const auto start_args = [chosen](const std::string& nom) {
    Json snapshot = Json::object();
    snapshot["identifiant_paquet"] = "com.keldra.gymora";
    snapshot["comptes"] = Json::array({testing::team_account("c-op", "caisse", "operateur")});
    snapshot["tables"] = Json::object();
    snapshot["tables"]["adherents"] = Json::array({Json::object({{"id", "a1"}, {"nom", nom}})});
    Json args = Json::object();
    args["port"] = chosen;
    args["snapshotJson"] = to_text(snapshot);
    return args;
  };
  const auto started_port = [](testing::BridgeProcess& bridge, const Json& args) {
    const Json answer = bridge.command("demarrer_serveur_wifi", args);
    return answer.contains("ok") ? Json::parse(answer["ok"].get<std::string>())["port"].get<std::uint16_t>() : 0;
  };
  // Asks for an unencoded body, so json() can read it directly.
  const std::string identity = "Accept-Encoding: identity\r\n";

  std::string token;
  testing::Answer before;
  {
    testing::BridgeProcess first(KELDRA_HOST_BINARY, home);
    const std::uint16_t port = started_port(first, start_args("Avant"));
    ASSERT_NE(port, 0);
    const testing::Answer login = testing::request(port, "POST", "/api/wifi/login", "",
                                                   R"({"identifiant":"caisse","pin_hash_hex":"pin-c-op",)"
                                                   R"("mot_de_passe_hash_hex":"mdp-c-op"})");
    ASSERT_EQ(login.status, 200) << login.body;
    token = login.json()["token"];
    before = testing::request(port, "GET", "/api/wifi/snapshot", token, "", identity);
    ASSERT_EQ(before.status, 200);
  }

  // The session and the revision come back from the state file; the records are those pushed now.
  testing::BridgeProcess second(KELDRA_HOST_BINARY, home);
  const std::uint16_t port = started_port(second, start_args("Après"));
  ASSERT_NE(port, 0);
  const std::string etag = testing::header_value(before, "ETag");
  const testing::Answer after =
      testing::request(port, "GET", "/api/wifi/snapshot", token, "", identity + "If-None-Match: " + etag + "\r\n");
  ASSERT_EQ(after.status, 200);
  // The revision is equal while the tag differs, which is what this test sets out to prove.
  EXPECT_EQ(after.json()["revision"], before.json()["revision"]);
  EXPECT_NE(testing::header_value(after, "ETag"), etag);
  EXPECT_EQ(after.json()["tables"]["adherents"][0]["nom"], "Après");
  fs::remove_all(home);
}

}  // namespace
}  // namespace keldra_gymora::lan
