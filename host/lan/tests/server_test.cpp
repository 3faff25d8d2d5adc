// Black-box tests of the running server over real sockets on 127.0.0.1.

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "http_client.hpp"
#include "lan/wifi_commands.hpp"
#include "route_fixture.hpp"

namespace keldra_gymora::lan {
namespace {

using namespace std::chrono_literals;
using testing::Answer;
using testing::send_raw;
using testing::parse_answer;
using testing::request;

// Marker looked for in answers that should be the app page. It sits just before the closing head
// tag, so finding it shows the HTML page was served.
constexpr const char* kMeta = R"(<meta name="keldra-wifi-host" content="1" /></head>)";

// JSON text of the snapshot the suite's server starts from. Later tests rely on its parts: the
// salt lookup for CAISSE, joins with code 123456, gestion's login, and upserts on adherent a1 from
// version 1.
std::string team_snapshot() {
  Json snapshot = Json::object();
  snapshot["app_nom"] = "KELDRA Gymora";
  snapshot["app_version"] = "2.1.0";
  snapshot["structure"] = Json::parse(R"({"nomOrganisme":"Salle Atlas"})");
  snapshot["comptes"] = Json::array({testing::team_account("c-ges", "gestion", "gestionnaire"),
                                     testing::team_account("c-op", "caisse", "operateur")});
  // No statut or expiry is given; several tests join with this code and each expects 200.
  snapshot["invitations"] = Json::parse(R"([{"code":"123456","collaborateur_id":"c-op","identifiant":"caisse"}])");
  snapshot["tables"] = Json::parse(R"({"adherents":[{"id":"a1","nom":"Un","version_enregistrement":1}]})");
  snapshot["tombstones"] = Json::array();
  return to_text(snapshot);
}

class Server : public ::testing::Test {
 protected:
  // One server serves the whole suite and keeps its state between tests, so tests read values such
  // as the revision or a1's version instead of assuming them.
  static void SetUpTestSuite() {
    runtime = new WifiRuntime();
    runtime->environment.data_root.reset();
    const Outcome started = demarrer_serveur_wifi(*runtime, testing::free_port(), team_snapshot());
    ASSERT_TRUE(started.ok()) << started.error();
    port = Json::parse(*started.value())["port"].get<std::uint16_t>();
  }
  static void TearDownTestSuite() {
    delete runtime;
    runtime = nullptr;
  }

  static std::string login(const std::string& identifiant, const std::string& id) {
    return testing::login_token(port, identifiant, id);
  }

  static inline WifiRuntime* runtime = nullptr;
  static inline std::uint16_t port = 0;
};

// The whole answer is compared byte for byte, which fixes the status line, header order and
// values. OPTIONS on any path gets 204.
TEST_F(Server, AnswersHaveExactlyTheFourHeaders) {
  EXPECT_EQ(send_raw(port, "OPTIONS /n/importe/quoi HTTP/1.1\r\n\r\n").received,
            "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\nContent-Length: 0\r\n"
            "Cache-Control: no-store\r\nConnection: close\r\n\r\n");
  // Built from the live revision and master device id, so state changed by earlier tests cannot
  // break it.
  const std::string info = R"({"mode_principal":true,"app_nom":"KELDRA Gymora","app_version":"2.1.0",)"
                           R"("structure_nom":"Salle Atlas","revision":)" +
                           std::to_string(Json::parse(*etat_serveur_wifi(*runtime).value())["revision"].get<int>()) +
                           R"(,"appareil_maitre":")" + runtime->state.appareil_maitre + "\"}";
  EXPECT_EQ(send_raw(port, "GET /api/wifi/info HTTP/1.1\r\n\r\n").received,
            "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                std::to_string(info.size()) + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + info);
}

// Host and Origin are checked whatever the route. A foreign host is refused for an API path, a
// page and a preflight alike, and a foreign Origin is refused even with our own Host. Our address,
// localhost with our port and a matching Origin pass; requests with no Host are served, as the
// other tests show.
TEST_F(Server, RequestsNamingAnotherSiteAreRefusedWhateverTheRoute) {
  const std::string own = "127.0.0.1:" + std::to_string(port);
  struct Case {
    std::string request;
    int status;
  };
  const Case cases[] = {
      {"GET /api/wifi/info HTTP/1.1\r\nHost: rebound.example:" + std::to_string(port) + "\r\n\r\n", 403},
      {"GET / HTTP/1.1\r\nHost: rebound.example\r\n\r\n", 403},
      {"OPTIONS /api/wifi/login HTTP/1.1\r\nHost: rebound.example\r\n\r\n", 403},
      {"POST /api/wifi/login HTTP/1.1\r\nHost: " + own + "\r\nOrigin: http://rebound.example\r\nContent-Length: 2\r\n\r\n{}", 403},
      {"GET /api/wifi/info HTTP/1.1\r\nHost: " + own + "\r\nOrigin: http://" + own + "\r\n\r\n", 200},
      {"GET /api/wifi/info HTTP/1.1\r\nHost: localhost:" + std::to_string(port) + "\r\n\r\n", 200},
      {"GET /favicon.svg HTTP/1.1\r\nHost: " + own + "\r\n\r\n", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    const Answer a = parse_answer(send_raw(port, c.request).received);
    EXPECT_EQ(a.status, c.status);
    if (c.status == 403) {
      EXPECT_EQ(a.body, R"({"ok":false,"erreur":"Adresse de requête non autorisée pour l'appareil maître."})");
    }
  }
}

// Unknown methods get 405, and methods match without regard to case. A GET on the login API path,
// a page with a query string and HEAD all get the app page, HEAD with its body. Dot segments,
// percent-encoded dots and encoded backslashes all end in 404.
TEST_F(Server, RouteTableByMethodAndPath) {
  struct Case {
    std::string request;
    int status;
    std::string body_part;
  };
  // The salt lookup needs no session and matches CAISSE to the caisse account.
  const Case cases[] = {
      {"PUT /api/wifi/info HTTP/1.1\r\n\r\n", 405, "Method Not Allowed"},
      {"DELETE /index.html HTTP/1.1\r\n\r\n", 405, "Method Not Allowed"},
      {"post /api/wifi/logout HTTP/1.1\r\n\r\n", 200, R"({"ok":true})"},
      {"GET /api/wifi/login HTTP/1.1\r\n\r\n", 200, kMeta},
      {"GET /rejoindre-equipe?invite=123456 HTTP/1.1\r\n\r\n", 200, kMeta},
      {"HEAD / HTTP/1.1\r\n\r\n", 200, kMeta},
      {"GET /favicon.svg HTTP/1.1\r\n\r\n", 200, "<svg"},
      {"GET /assets/a..b.js HTTP/1.1\r\n\r\n", 404, "Not Found"},
      {"GET /../x.js HTTP/1.1\r\n\r\n", 404, "Not Found"},
      {"GET /%2e%2e/%2e%2e/etc/passwd.txt HTTP/1.1\r\n\r\n", 404, "Not Found"},
      {"GET /..%5c..%5cwin.ini HTTP/1.1\r\n\r\n", 404, "Not Found"},
      {"GET /api/wifi/snapshot HTTP/1.1\r\n\r\n", 401, "Jeton de session manquant."},
      {"GET /api/wifi/salt?identifiant=CAISSE HTTP/1.1\r\n\r\n", 200, R"("sel_hex":"sel-c-op")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    const Answer a = parse_answer(send_raw(port, c.request).received);
    EXPECT_EQ(a.status, c.status);
    EXPECT_NE(a.body.find(c.body_part), std::string::npos) << a.body.substr(0, 200);
  }
}

// A 70,000-byte head that never reaches its blank line is closed with nothing sent, in under 2 s
// of the 4 s the client waits, so the size limit acts before any timeout. A request line with no
// target is also closed unanswered.
TEST_F(Server, OversizedHeadIsClosedWithoutAnswer) {
  const auto r = send_raw(port, "GET / HTTP/1.1\r\nX-Long: " + std::string(70'000, 'a'), 4s);
  EXPECT_TRUE(r.closed);
  EXPECT_EQ(r.received, "");
  EXPECT_LT(r.elapsed, 2s);
  EXPECT_EQ(send_raw(port, "NOTARGET\r\n\r\n").received, "");
}

// Two connections are held open, one silent and one with a short body, while twenty info requests
// must each be answered within 1 s. The silent one is closed after about 5 s with nothing sent.
TEST_F(Server, SilentClientIsDisconnectedAfterFiveSecondsWhileOthersAreServed) {
  auto silent = std::async(std::launch::async, [] { return send_raw(port, "", 8s); });
  auto short_body = std::async(std::launch::async, [] {
    // Thirty bytes announced, seventeen sent: answered with those once the read times out.
    return send_raw(port, "POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Length: 30\r\n\r\n{\"code\":\"123456\"}", 8s);
  });
  std::this_thread::sleep_for(200ms);
  for (int i = 0; i < 20; ++i) {
    const auto served = send_raw(port, "GET /api/wifi/info HTTP/1.1\r\n\r\n", 2s);
    ASSERT_EQ(parse_answer(served.received).status, 200);
    ASSERT_LT(served.elapsed, 1s);
  }
  const auto s = silent.get();
  EXPECT_TRUE(s.closed);
  EXPECT_EQ(s.received, "");
  EXPECT_GE(s.elapsed, 4900ms);
  EXPECT_LT(s.elapsed, 6500ms);

  // The short body is answered only after that wait, and its 17 bytes still parse as a join with
  // 123456.
  const auto b = short_body.get();
  EXPECT_GE(b.elapsed, 4900ms);
  const Answer joined = parse_answer(b.received);
  EXPECT_EQ(joined.status, 200) << joined.body;
  EXPECT_EQ(joined.json()["identifiant"], "caisse");
}

// The first 4,194,304 bytes are the 17-byte object padded with spaces, so what remains after the
// cut still parses. The text and x bytes after it bring the body to 6,000,000 bytes, and the
// answer must still arrive.
TEST_F(Server, BodyBeyondFourMebibytesIsCutAndTheAnswerStillArrives) {
  std::string body = R"({"code":"123456"})";
  body.resize(4'194'304, ' ');
  body += "this is not JSON any more";
  body.resize(6'000'000, 'x');
  const auto r = send_raw(port, "POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Length: 6000000\r\n\r\n" + body, 10s);
  const Answer a = parse_answer(r.received);
  EXPECT_EQ(a.status, 200) << a.body;
}

// Eight threads make fifteen upserts each on a1, each based on the version just read, so many
// collide. Each answer must be 200 storing base plus one, or 409 reporting a newer current
// version, and every base from the initial one up must be accepted once.
TEST_F(Server, ConcurrentConflictingUpsertsAcceptOneChangePerBaseVersion) {
  const std::string token = login("gestion", "c-ges");
  ASSERT_FALSE(token.empty());
  struct Attempt {
    std::string op_uuid;
    std::uint64_t base;
    int status;
    std::uint64_t stored_version;
  };
  std::mutex attempts_mutex;
  std::vector<Attempt> attempts;
  std::atomic<int> op_counter{0};
  const auto current_version = [&] {
    const Json snapshot = request(port, "GET", "/api/wifi/snapshot", token).json();
    for (const Json& r : snapshot.at("tables").at("adherents")) {
      if (r["id"] == "a1") return r["version_enregistrement"].get<std::uint64_t>();
    }
    return std::uint64_t{0};
  };
  const std::uint64_t initial = current_version();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 15; ++round) {
        const std::uint64_t base = current_version();
        // The shared counter gives each of the 120 attempts its own op_uuid, so none counts as a
        // replay.
        const std::string op_uuid = "op-" + std::to_string(op_counter++);
        const std::string body = R"({"type":"upsert","table":"adherents","op_uuid":")" + op_uuid +
                                 R"(","base_version":)" + std::to_string(base) +
                                 R"(,"record":{"id":"a1","par":)" + std::to_string(t) + "}}";
        const Answer a = request(port, "POST", "/api/wifi/mutate", token, body);
        const std::uint64_t stored = a.status == 200 ? a.json()["record"]["version_enregistrement"].get<std::uint64_t>()
                                                     : a.json()["current"]["version_enregistrement"].get<std::uint64_t>();
        std::lock_guard lock(attempts_mutex);
        attempts.push_back({op_uuid, base, a.status, stored});
      }
    });
  }
  for (auto& t : threads) t.join();

  std::map<std::uint64_t, int> accepted_per_base;
  for (const Attempt& a : attempts) {
    ASSERT_TRUE(a.status == 200 || a.status == 409) << a.status;
    if (a.status == 200) {
      ++accepted_per_base[a.base];
      EXPECT_EQ(a.stored_version, a.base + 1);
    } else {
      EXPECT_GT(a.stored_version, a.base);
    }
  }
  const std::uint64_t final_version = current_version();
  // One acceptance per base means one version step per distinct accepted base: starting from 1
  // with five accepted bases, the final version is 6.
  EXPECT_EQ(final_version, initial + accepted_per_base.size());
  // operator[] yields 0 for a base never accepted, so a gap in the chain fails here.
  for (std::uint64_t b = initial; b < final_version; ++b) EXPECT_EQ(accepted_per_base[b], 1) << "base " << b;

  const auto accepted = std::find_if(attempts.begin(), attempts.end(), [](const Attempt& a) { return a.status == 200; });
  ASSERT_NE(accepted, attempts.end());
  // Resending an accepted op_uuid without a base version must be answered as idempotent and leave
  // the version unchanged.
  const std::string replay =
      R"({"type":"upsert","table":"adherents","op_uuid":")" + accepted->op_uuid + R"(","record":{"id":"a1"}})";
  const Answer again = request(port, "POST", "/api/wifi/mutate", token, replay);
  EXPECT_EQ(again.json()["idempotent"], true);
  EXPECT_EQ(current_version(), final_version);

  // The host-side pull must hold one mutation per accepted upsert, none for the 409s or the
  // replay.
  const auto pulled = Json::parse(*tirer_mutations_wifi(*runtime).value());
  EXPECT_EQ(pulled["mutations"].size(), accepted_per_base.size());
}

// A revocation through the host command takes effect at the token's next request, which gets 401
// with the revoked message.
TEST_F(Server, RevokedSessionIsRefusedAtItsNextRequest) {
  const std::string token = login("caisse", "c-op");
  ASSERT_EQ(request(port, "GET", "/api/wifi/snapshot", token).status, 200);
  revoquer_session_wifi(*runtime, token);
  const Answer a = request(port, "GET", "/api/wifi/snapshot", token);
  EXPECT_EQ(a.status, 401);
  EXPECT_EQ(a.json()["erreur"], "Session révoquée par le Propriétaire.");
}

}  // namespace
}  // namespace keldra_gymora::lan
