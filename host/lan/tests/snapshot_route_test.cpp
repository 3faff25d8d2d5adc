// The snapshot read with a validator and gzip, route by route against a state at a chosen time.

#include "lan/snapshot_route.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "gunzip.hpp"
#include "lan/data_routes.hpp"
#include "lan/snapshot_apply.hpp"
#include "lan/state_file.hpp"
#include "route_fixture.hpp"

namespace keldra_gymora::lan {
namespace {

using testing::RouteFixture;

// Returns the first extra header whose name matches exactly, case included, or an empty string
// when there is none.
std::string header(const HttpResponse& r, const std::string& name) {
  for (const auto& [n, v] : r.extra_headers) {
    if (n == name) return v;
  }
  return {};
}

class SnapshotReads : public RouteFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(apply_pushed_snapshot(state, R"({"structure":{"nomOrganisme":"Atlas"},
        "tables":{"adherents":[{"id":"a1","nom":"Un","version_enregistrement":1}]},"tombstones":[]})"));
    // A fixed epoch is set because without one the route gives no ETag at all.
    state.snapshot_epoch = "0011223344556677";
    gestion = login("gestion", "c-ges");
    caisse = login("caisse", "c-op");
  }

  // Builds a snapshot request with the token and optional If-None-Match and Accept-Encoding
  // values. Both callbacks in the context do nothing here.
  HttpResponse read(const std::string& token, std::optional<std::string> if_none_match,
                    std::optional<std::string> accept_encoding = std::nullopt) {
    const ApiRequest request{"", token, Json::object(), std::move(if_none_match), std::move(accept_encoding)};
    RouteContext ctx{state, now, [] {}, [] {}};
    return route_snapshot(ctx, request);
  }

  // Reads with identity coding, so the tag returned is the strong form with no W/ prefix.
  std::string tag(const std::string& token) { return header(read(token, std::nullopt, "identity"), "ETag"); }

  // Changes a1 as gestion through the mutate route. Each caller passes its own op_uuid.
  void upsert(const std::string& op_uuid) {
    Json m = Json::parse(R"({"type":"upsert","table":"adherents","record":{"id":"a1","nom":"Changé"}})");
    m["op_uuid"] = op_uuid;
    ASSERT_EQ(call(route_mutate, m, gestion).status, 200);
  }

  std::string gestion;
  std::string caisse;
};

TEST_F(SnapshotReads, ACurrentCopyGets304WithTheLengthOfIts200) {
  const HttpResponse full = read(caisse, std::nullopt, "identity");
  ASSERT_EQ(full.status, 200);
  const std::string etag = header(full, "ETag");
  ASSERT_FALSE(etag.empty());
  EXPECT_EQ(header(full, "Vary"), "Accept-Encoding");

  const HttpResponse same = read(caisse, etag);
  EXPECT_EQ(same.status, 304);
  EXPECT_TRUE(same.body_withheld);
  // The 304 withholds its body but keeps the size of the 200 it stands for.
  EXPECT_EQ(same.body.size(), full.body.size());
  EXPECT_EQ(header(same, "ETag"), etag);

  upsert("op-1");
  const HttpResponse changed = read(caisse, etag);
  EXPECT_EQ(changed.status, 200);
  EXPECT_FALSE(changed.body_withheld);
  EXPECT_NE(header(changed, "ETag"), etag);
  EXPECT_NE(changed.body.flatten().find("Changé"), std::string::npos);
}

TEST_F(SnapshotReads, TheTagBelongsToTheAccountTheAnswerCarries) {
  const std::string for_caisse = tag(caisse);
  EXPECT_NE(tag(gestion), for_caisse);
  EXPECT_EQ(read(gestion, for_caisse).status, 200) << "another account's copy is not this one's";

  // An account the server changed itself (a first access) leaves the revision as it was.
  for (Json& account : state.comptes) {
    if (account["id"] == "c-op") account["nom_complet"] = "Caisse du soir";
  }
  EXPECT_EQ(read(caisse, for_caisse).status, 200);
}

TEST_F(SnapshotReads, TheTagMovesWhereTheRevisionCannot) {
  // The file sets the revision to 2^64 - 2 and the push raises it to the maximum, 2^64 - 1. The
  // upsert cannot raise it further, yet the tag must still move.
  apply_state_file_text(state, R"({"revision":18446744073709551614})", now);
  ASSERT_FALSE(apply_pushed_snapshot(state, R"({"tables":{"adherents":[]}})"));
  ASSERT_EQ(state.revision, std::numeric_limits<std::uint64_t>::max());
  const std::string before = tag(caisse);
  upsert("op-1");
  ASSERT_EQ(state.revision, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(read(caisse, before).status, 200);
}

TEST_F(SnapshotReads, WithoutAnEpochThereIsNoValidatorAndNo304) {
  state.snapshot_epoch.clear();
  // Even the * form gets a full 200 when no tag can be made, and gzip is still chosen as usual.
  const HttpResponse r = read(caisse, "*", "gzip");
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(header(r, "ETag"), "");
  EXPECT_EQ(header(r, "Content-Encoding"), "gzip");
}

TEST_F(SnapshotReads, GzipCarriesThePlainBodyUnderTheWeakFormOfItsTag) {
  for (const char* step : {"first", "after a change"}) {
    SCOPED_TRACE(step);
    const HttpResponse plain = read(caisse, std::nullopt, "identity");
    // A list that names gzip among others is enough for a gzip body.
    const HttpResponse packed = read(caisse, std::nullopt, "gzip, deflate, br");
    ASSERT_EQ(packed.status, 200);
    EXPECT_EQ(header(packed, "Content-Encoding"), "gzip");
    EXPECT_EQ(header(packed, "ETag"), "W/" + header(plain, "ETag"));
    EXPECT_EQ(testing::gunzip(packed.body.flatten()), plain.body.flatten());

    // Either form of the tag validates either coding; a 304 states no coding.
    const HttpResponse kept = read(caisse, header(plain, "ETag"), "gzip");
    EXPECT_EQ(kept.status, 304);
    EXPECT_EQ(kept.body.size(), packed.body.size());
    EXPECT_EQ(header(kept, "Content-Encoding"), "");
    EXPECT_EQ(read(caisse, header(packed, "ETag")).status, 304);
    // A distinct op_uuid for each pass, so the second pass runs against changed data.
    upsert(std::string("op-") + step);
  }
}

}  // namespace
}  // namespace keldra_gymora::lan
