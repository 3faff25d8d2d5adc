// The snapshot read with a validator and gzip, over real sockets on 127.0.0.1.

#include <gtest/gtest.h>

#include "gunzip.hpp"
#include "http_client.hpp"
#include "lan/wifi_commands.hpp"
#include "route_fixture.hpp"

namespace keldra_gymora::lan {
namespace {

using testing::Answer;
using testing::header_value;
using testing::request;

constexpr const char* kSnapshot = "/api/wifi/snapshot";

class SnapshotServer : public ::testing::Test {
 protected:
  // One runtime serves every test in the suite, and with no data folder it writes nothing. The
  // server starts on a free port with two team accounts and one caisse_salle_fitness row, and
  // answers with JSON holding the port it bound.
  static void SetUpTestSuite() {
    runtime = new WifiRuntime();
    runtime->environment.data_root.reset();
    Json snapshot = Json::object();
    snapshot["structure"] = Json::parse(R"({"nomOrganisme":"Salle Atlas"})");
    snapshot["comptes"] = Json::array({testing::team_account("c-ges", "gestion", "gestionnaire"),
                                       testing::team_account("c-op", "caisse", "operateur")});
    snapshot["tables"] = Json::parse(R"({"caisse_salle_fitness":[{"id":"k1","montant_mvt":15000}]})");
    const Outcome started = demarrer_serveur_wifi(*runtime, testing::free_port(), to_text(snapshot));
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

  // headers holds extra header lines, each ending in CRLF, sent with the GET and the bearer token.
  static Answer read(const std::string& token, const std::string& headers) {
    return request(port, "GET", kSnapshot, token, "", headers);
  }

  // Shared by all tests, so a mutation made in one test stays in the data that later tests read.
  static inline WifiRuntime* runtime = nullptr;
  static inline std::uint16_t port = 0;
};

TEST_F(SnapshotServer, AClientSendingNeitherHeaderGetsThePlainAnswerByteForByte) {
  const std::string token = login("caisse", "c-op");
  const Answer negotiated = read(token, "Accept-Encoding: identity\r\n");
  ASSERT_EQ(negotiated.status, 200);
  const std::string etag = header_value(negotiated, "ETag");
  ASSERT_FALSE(etag.empty());

  // The head expected when neither Accept-Encoding nor If-None-Match is sent has no ETag line and
  // no Vary line.
  const std::string plain_head = "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                                 std::to_string(negotiated.body.size()) +
                                 "\r\nCache-Control: no-store\r\nConnection: close\r\n";
  // A bare request with only the Authorization header gets exactly that head and the same body
  // bytes as the identity read.
  EXPECT_EQ(testing::send_raw(port, "GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer " + token + "\r\n\r\n").received,
            plain_head + "\r\n" + negotiated.body);
  // Asking for identity adds the ETag and Vary lines after the same head.
  EXPECT_EQ(negotiated.head, plain_head + "ETag: " + etag + "\r\nVary: Accept-Encoding\r\n\r\n");
}

TEST_F(SnapshotServer, ATaggedCopyIsNotSentAgainUntilTheDataChanges) {
  const std::string token = login("gestion", "c-ges");
  const Answer first = read(token, "Accept-Encoding: identity\r\n");
  const std::string etag = header_value(first, "ETag");
  ASSERT_FALSE(etag.empty());

  // The tag alone must match, and so must a list holding another tag and the weak form of this
  // one.
  for (const std::string& list : {etag, R"("autre", W/)" + etag}) {
    const Answer same = read(token, "If-None-Match: " + list + "\r\n");
    EXPECT_EQ(same.status, 304) << list;
    EXPECT_EQ(same.body, "");
    // The 304 has no body but announces the length of the full answer.
    EXPECT_EQ(header_value(same, "Content-Length"), std::to_string(first.body.size()));
    EXPECT_EQ(header_value(same, "ETag"), etag);
  }

  const std::string change =
      R"({"type":"upsert","table":"caisse_salle_fitness","op_uuid":"op-tag","record":{"id":"k2","montant_mvt":2500}})";
  ASSERT_EQ(request(port, "POST", "/api/wifi/mutate", token, change).status, 200);
  const Answer changed = read(token, "If-None-Match: " + etag + "\r\n");
  ASSERT_EQ(changed.status, 200);
  EXPECT_NE(header_value(changed, "ETag"), etag);
  // One accepted mutation raises the revision by exactly one and adds the second row.
  EXPECT_EQ(changed.json()["revision"], first.json()["revision"].get<std::uint64_t>() + 1);
  EXPECT_EQ(changed.json()["tables"]["caisse_salle_fitness"].size(), 2u);
}

TEST_F(SnapshotServer, EachAccountHasItsOwnTag) {
  const std::string caisse = login("caisse", "c-op");
  const std::string gestion = login("gestion", "c-ges");
  const std::string for_caisse = header_value(read(caisse, "Accept-Encoding: identity\r\n"), "ETag");
  // Gestion sends the caisse tag and still gets a full answer for its own account.
  const Answer for_gestion = read(gestion, "If-None-Match: " + for_caisse + "\r\n");
  EXPECT_EQ(for_gestion.status, 200);
  EXPECT_EQ(for_gestion.json()["compte"]["identifiant"], "gestion");
  EXPECT_NE(header_value(for_gestion, "ETag"), for_caisse);
}

TEST_F(SnapshotServer, GzipWhenAcceptedAndThePlainBodyOtherwise) {
  const std::string token = login("caisse", "c-op");
  const Answer plain = read(token, "Accept-Encoding: identity\r\n");
  struct Case {
    std::string accept_encoding;
    bool gzip;
  };
  // gzip with q=0 refuses gzip even when * allows everything else, and a list naming only br falls
  // back to the plain body.
  for (const Case& c : {Case{"gzip, deflate, br", true}, Case{"br;q=1.0, gzip;q=0.8", true}, Case{"*", true},
                        Case{"gzip;q=0", false}, Case{"gzip;q=0, *;q=1", false}, Case{"br", false}}) {
    SCOPED_TRACE(c.accept_encoding);
    const Answer a = read(token, "Accept-Encoding: " + c.accept_encoding + "\r\n");
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(header_value(a, "Vary"), "Accept-Encoding");
    // Content-Length always gives the size of the body actually sent, packed or not.
    EXPECT_EQ(header_value(a, "Content-Length"), std::to_string(a.body.size()));
    if (c.gzip) {
      EXPECT_EQ(header_value(a, "Content-Encoding"), "gzip");
      EXPECT_EQ(testing::gunzip(a.body), plain.body);
    } else {
      EXPECT_EQ(header_value(a, "Content-Encoding"), "");
      EXPECT_EQ(a.body, plain.body);
    }
  }
}

TEST_F(SnapshotServer, ARevokedSessionIsRefusedEvenWithACurrentTag) {
  const std::string token = login("caisse", "c-op");
  // The tag comes from a gzip read, so it is the weak form, and it still gives a 304 before the
  // revoke.
  const std::string etag = header_value(read(token, "Accept-Encoding: gzip\r\n"), "ETag");
  ASSERT_FALSE(etag.empty());
  ASSERT_EQ(read(token, "If-None-Match: " + etag + "\r\nAccept-Encoding: gzip\r\n").status, 304);
  revoquer_session_wifi(*runtime, token);
  const Answer refused = read(token, "If-None-Match: " + etag + "\r\nAccept-Encoding: gzip\r\n");
  // The session is checked before the tag, so the current tag still gets 401.
  EXPECT_EQ(refused.status, 401);
  EXPECT_EQ(refused.json()["erreur"], "Session révoquée par le Propriétaire.");
  // No token at all is refused too, even with the * form.
  EXPECT_EQ(read("", "If-None-Match: *\r\n").status, 401);
}

}  // namespace
}  // namespace keldra_gymora::lan
