/*
 * Tests the mutation and snapshot routes against a RouteFixture state. Before each test a pushed
 * snapshot seeds two "adherents" records (a5 at version 5 and a1 with no version) and three
 * tombstones, and three accounts log in. mutate sends one JSON mutation to route_mutate, and
 * stored reads a record back from the state. The tests cover the order of checks, version
 * conflicts, what upserts and deletes change, the queue of mutations, the revision counter and its
 * ceiling, and the list of applied op_uuids. They also check that the snapshot text follows the
 * revision.
 */
#include <gtest/gtest.h>

#include <limits>

#include "lan/data_routes.hpp"
#include "lan/snapshot_apply.hpp"
#include "lan/snapshot_route.hpp"
#include "lan/text.hpp"
#include "lan/wifi_commands.hpp"
#include "route_fixture.hpp"

namespace keldra_gymora::lan {
namespace {

using testing::RouteFixture;
using testing::RouteResult;

// Builds an upsert of one "adherents" record whose "nom" comes from the op_uuid. base_version is
// set only when given.
Json upsert(const std::string& op, const std::string& id, std::optional<std::uint64_t> base = std::nullopt) {
  Json m = Json::object();
  m["type"] = "upsert";
  m["table"] = "adherents";
  m["op_uuid"] = op;
  m["record"] = Json::object();
  m["record"]["id"] = id;
  m["record"]["nom"] = "Nom " + op;
  if (base) m["base_version"] = *base;
  return m;
}

// A delete names only the table, the op_uuid and the id, with no record.
Json deletion(const std::string& op, const std::string& id) {
  Json m = Json::object();
  m["type"] = "delete";
  m["table"] = "adherents";
  m["op_uuid"] = op;
  m["id"] = id;
  return m;
}

class Mutations : public RouteFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    // A false result means the push was accepted. The tombstones cover a5 in "adherents", a5 in
    // another table and a9, which has no record.
    ASSERT_FALSE(apply_pushed_snapshot(state, R"({"tables":{"adherents":[
        {"id":"a5","nom":"Cinq","version_enregistrement":5,"cree_le":"2024-01-02T03:04:05.006Z","champ_inconnu":[1,2]},
        {"id":"a1","nom":"Un"}]},
      "tombstones":[{"table":"adherents","id":"a9","deleted_at":"x","deleted_by":"y"},
                    {"table":"autre","id":"a5","deleted_at":"x","deleted_by":"y"},
                    {"table":"adherents","id":"a5","deleted_at":"x","deleted_by":"y"}]})"));
    gestion = login("gestion", "c-ges");
    caisse = login("caisse", "c-op");
    lecture = login("lecture", "c-lec");
  }

  RouteResult mutate(const Json& m, const std::string& token) { return call(route_mutate, m, token); }

  // Gives a null Json when no record has `id`, which the delete test relies on.
  Json stored(const std::string& id) {
    for (const RawRecord& r : state.tables["adherents"].records) {
      if (r.id == id) return Json::parse(r.json);
    }
    return Json();
  }

  std::string gestion, caisse, lecture;
};

TEST_F(Mutations, ChecksComeInTheirOrder) {
  state.comptes.push_back(testing::team_account("c-nr", "sansrole", "x"));
  // Removing "role" makes this account the case of an account with no role, refused below as a
  // reader.
  state.comptes.back().erase("role");
  const std::string sans_role = login("sansrole", "c-nr");
  // The type is compared with case, so "Upsert" is an unknown type.
  Json capital = upsert("op-1", "a1");
  capital["type"] = "Upsert";
  // An operator's delete with empty table and op_uuid is still refused for its role. The role
  // check runs before the table/op_uuid check.
  Json empty_table = deletion("", "a1");
  empty_table["table"] = "";
  struct Case {
    const char* what;
    Json mutation;
    std::string token;
    int status;
    const char* erreur;
  };
  // The cases follow the checks in order: token, then role (reader, operator deleting, operator
  // closing the till via table "clotures_caisse"), then table/op_uuid, then type, then record and
  // ids. The capitalised type reaches "unknown type" only because it passes the role tests first.
  const Case cases[] = {
      {"no token", upsert("op-1", "a1"), "", 401, "Jeton de session manquant."},
      {"reader", upsert("op-1", "a1"), lecture, 403, "Rôle Lecteur : accès strictement en lecture seule."},
      {"account without role is a reader", upsert("op-1", "a1"), sans_role, 403,
       "Rôle Lecteur : accès strictement en lecture seule."},
      {"operator deleting, even with empty table and op_uuid", empty_table, caisse, 403,
       "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire."},
      {"operator closing the till", [] { Json m = upsert("op-1", "cloture-2026-12-15"); m["table"] = "clotures_caisse"; return m; }(), caisse, 403,
       "Rôle Opérateur : clôture de caisse réservée au Gestionnaire ou au Propriétaire."},
      {"empty op_uuid", upsert("", "a1"), caisse, 400, "Paramètres de mutation incomplets (table/op_uuid)."},
      {"unknown type after the role tests", capital, caisse, 400, "Type de mutation inconnu."},
      {"record missing", [] { Json m = upsert("op-1", "a1"); m.erase("record"); return m; }(), caisse, 400,
       "Enregistrement manquant."},
      {"record id not text", [] { Json m = upsert("op-1", "a1"); m["record"]["id"] = 12; return m; }(), caisse, 400,
       "Identifiant d'enregistrement manquant."},
      {"delete without id", deletion("op-1", ""), gestion, 400, "Identifiant à supprimer manquant."},
  };
  const std::uint64_t revision = state.revision;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteResult r = mutate(c.mutation, c.token);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body["ok"], false);
    EXPECT_EQ(r.body["erreur"], c.erreur);
  }
  // Refused mutations leave the revision, the queue and the applied op_uuids untouched.
  EXPECT_EQ(state.revision, revision);
  EXPECT_TRUE(state.mutations.empty());
  EXPECT_TRUE(state.applied_op_uuids.empty());
}

TEST_F(Mutations, VersionRules) {
  struct Case {
    const char* what;
    Json mutation;
    int status;
    std::uint64_t version_after;
  };
  Json forced = upsert("op-f", "a5", 3);
  forced["force"] = true;
  Json not_quite_forced = upsert("op-nf", "a5", 3);
  not_quite_forced["force"] = "true";
  // The cases run in order on the same a5. Base 3 below the stored 5 conflicts, and force works
  // only as the JSON boolean true. Forced, the version goes from 5 to 6. Base 7 above the stored 6
  // gives 8, which is stored plus one, not base plus one. With no base, 8 becomes 9. For a1, base
  // 0 conflicts because a record without a version counts as 1, and version_after 0 skips the a5
  // check.
  const Case cases[] = {
      {"older base version conflicts", upsert("op-c", "a5", 3), 409, 5},
      {"force must be the boolean true", not_quite_forced, 409, 5},
      {"force skips the test", forced, 200, 6},
      {"newer base version wins", upsert("op-n", "a5", 7), 200, 8},
      {"no base version never conflicts", upsert("op-nb", "a5"), 200, 9},
      {"record without a version counts as version 1", upsert("op-v1", "a1", 0), 409, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteResult r = mutate(c.mutation, caisse);
    EXPECT_EQ(r.status, c.status);
    if (c.version_after != 0) {
      EXPECT_EQ(stored("a5")["version_enregistrement"], c.version_after);
    }
  }
}

TEST_F(Mutations, ConflictAnswerCarriesTheStoredRecord) {
  const RouteResult r = mutate(upsert("op-c", "a5", 3), caisse);
  ASSERT_EQ(r.status, 409);
  // The conflict answer carries the stored record unchanged, in its key order and with its unknown
  // field, plus the current revision.
  EXPECT_EQ(to_text(r.body),
            R"({"ok":false,"conflit":true,"erreur":"Conflit de version : cette fiche a été modifiée ailleurs.",)"
            R"("current":{"id":"a5","nom":"Cinq","version_enregistrement":5,"cree_le":"2024-01-02T03:04:05.006Z",)"
            R"("champ_inconnu":[1,2]},"revision":)" +
                std::to_string(state.revision) + "}");
}

TEST_F(Mutations, UpsertStoresQueuesAndClearsTombstones) {
  Json m = upsert("op-1", "a5", 5);
  // The client's cree_le in the record is dropped for the stored one, est_formation true is stored
  // as false, and a top-level cree_le is ignored. The version goes from base 5 to 6, and op_uuid
  // and modifie_le are set.
  m["record"]["cree_le"] = "2000-01-01T00:00:00.000Z";
  m["record"]["est_formation"] = true;
  m["cree_le"] = "ignored";
  const std::uint64_t revision = state.revision;
  const RouteResult r = mutate(m, caisse);
  ASSERT_EQ(r.status, 200);
  const std::string now_text = iso_utc_millis(now);
  // The fixture's clock is fixed at this instant.
  EXPECT_EQ(now_text, "2023-11-14T22:13:20.000Z");
  const Json expected = Json::parse(R"({"id":"a5","nom":"Nom op-1","cree_le":"2024-01-02T03:04:05.006Z",
      "est_formation":false,"version_enregistrement":6,"op_uuid":"op-1","modifie_le":")" + now_text + "\"}");
  EXPECT_EQ(r.body["record"], expected);
  EXPECT_EQ(r.body["revision"], revision + 1);
  EXPECT_EQ(stored("a5"), expected);
  // Only the a5 tombstone of "adherents" is removed; a5 in the other table and a9 stay.
  EXPECT_EQ(state.tombstones.size(), 2u) << "only the marker of this table and id goes";

  ASSERT_EQ(state.mutations.size(), 1u);
  EXPECT_EQ(state.mutations[0].utilisateur, "caisse");
  EXPECT_EQ(state.mutations[0].type, "upsert");
  EXPECT_EQ(Json::parse(state.mutations[0].record_json), expected);

  // A new id starts at version 1, takes the current time as cree_le and is appended after the
  // existing records.
  const RouteResult created = mutate(upsert("op-2", "nouveau"), caisse);
  EXPECT_EQ(created.body["record"]["version_enregistrement"], 1);
  EXPECT_EQ(created.body["record"]["cree_le"], now_text);
  EXPECT_EQ(state.tables["adherents"].records.back().id, "nouveau");

  // An upsert into a table the state lacks creates that table.
  const RouteResult other_table = mutate([] {
    Json n = upsert("op-3", "s1");
    n["table"] = "seances";
    return n;
  }(), caisse);
  EXPECT_EQ(other_table.status, 200);
  EXPECT_EQ(state.tables["seances"].records.size(), 1u);
}

TEST_F(Mutations, RevisionStopsAtItsLargestValueAndTheSnapshotStillFollows) {
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
  // The state file sets the revision one below the largest value, and the next push raises it to
  // the largest.
  apply_state_file_text(state, R"({"revision":18446744073709551614})", now);
  ASSERT_EQ(state.revision, kLargest - 1);
  ASSERT_FALSE(apply_pushed_snapshot(state, R"({"tables":{"adherents":[]}})"));
  EXPECT_EQ(state.revision, kLargest);
  const auto shown_ids = [&] {
    const RouteResult snapshot = call(route_snapshot, Json::object(), gestion);
    std::vector<std::string> ids;
    for (const Json& r : snapshot.body["tables"]["adherents"]) ids.push_back(r["id"]);
    return ids;
  };
  EXPECT_TRUE(shown_ids().empty());

  // Once at its largest value, the revision stays there for every mutation. The snapshot still
  // shows each change, so it is not reused just because the revision is unchanged.
  const RouteResult created = mutate(upsert("op-1", "a7"), gestion);
  EXPECT_EQ(created.body["revision"], kLargest);
  EXPECT_EQ(shown_ids(), std::vector<std::string>{"a7"}) << "the snapshot is not kept for an unchanged revision";
  const RouteResult deleted = mutate(deletion("op-2", "a7"), gestion);
  EXPECT_EQ(deleted.body["revision"], kLargest);
  EXPECT_TRUE(shown_ids().empty());
  EXPECT_EQ(call(route_snapshot, Json::object(), gestion).body["revision"], kLargest);
}

TEST_F(Mutations, ReplayIsIdempotentEvenWithOtherContent) {
  ASSERT_EQ(mutate(upsert("op-1", "a1"), caisse).status, 200);
  const std::uint64_t revision = state.revision;
  // A replay with the same op_uuid is answered as idempotent whatever it carries, even a delete.
  // The base 0 would otherwise conflict with a1's version 2, so the replay check comes before the
  // version check.
  Json replay = upsert("op-1", "a1", 0);
  replay["record"]["nom"] = "Autre";
  for (const Json& m : {replay, deletion("op-1", "a1")}) {
    const RouteResult r = mutate(m, gestion);
    EXPECT_EQ(to_text(r.body), R"({"ok":true,"idempotent":true,"revision":)" + std::to_string(revision) + "}");
  }
  EXPECT_EQ(state.revision, revision);
  EXPECT_EQ(state.mutations.size(), 1u);
  EXPECT_EQ(stored("a1")["nom"], "Nom op-1");
}

TEST_F(Mutations, DeleteRemovesRecordsAndWritesOneMarker) {
  const RouteResult r = mutate(deletion("op-d", "a5"), gestion);
  ASSERT_EQ(r.status, 200);
  // A successful delete answers only ok and the new revision.
  EXPECT_EQ(to_text(r.body), R"({"ok":true,"revision":)" + std::to_string(state.revision) + "}");
  EXPECT_TRUE(stored("a5").is_null());
  // One tombstone is appended with the current time and the deleting account's identifiant.
  ASSERT_EQ(state.tombstones.size(), 3u);
  EXPECT_EQ(state.tombstones.back(), Json::parse(R"({"table":"adherents","id":"a5","deleted_at":")" +
                                                 iso_utc_millis(now) + R"(","deleted_by":"gestion"})"));
  // Deleting an absent id, or from a table that does not exist, still succeeds.
  EXPECT_EQ(mutate(deletion("op-d2", "absent"), gestion).status, 200);
  EXPECT_EQ(mutate([] {
              Json d = deletion("op-d3", "x");
              d["table"] = "inexistante";
              return d;
            }(),
                   gestion)
                .status,
            200);
}

TEST_F(Mutations, AppliedOperationsKeepTheLastThousand) {
  // After 1001 upserts only the last 1000 op_uuids are kept. op-0 is dropped, so sending it again
  // applies normally instead of being idempotent.
  for (int i = 0; i < 1001; ++i) ASSERT_EQ(mutate(upsert("op-" + std::to_string(i), "a1"), caisse).status, 200);
  ASSERT_EQ(state.applied_op_uuids.size(), 1000u);
  EXPECT_EQ(state.applied_op_uuids.front(), "op-1");
  EXPECT_EQ(state.applied_op_uuids.back(), "op-1000");
  EXPECT_EQ(mutate(upsert("op-0", "a1"), caisse).body.value("idempotent", false), false);
}

TEST_F(Mutations, UpsertIntoATableThatIsNotAnArrayIsRefusedAlone) {
  // "bizarre" holds an object, not an array. An upsert into it is refused with 400, while other
  // tables still accept upserts and a delete from it succeeds.
  ASSERT_FALSE(apply_pushed_snapshot(state, R"({"tables":{"bizarre":{"pas":"un tableau"},"adherents":[]}})"));
  const RouteResult r = mutate([] {
    Json m = upsert("op-b", "b1");
    m["table"] = "bizarre";
    return m;
  }(), caisse);
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(mutate(upsert("op-a", "a1"), caisse).status, 200);
  EXPECT_EQ(mutate([] {
              Json d = deletion("op-bd", "b1");
              d["table"] = "bizarre";
              return d;
            }(),
                   gestion)
                .status,
            200);
}

// After the host pushes new tables, the snapshot still lays the queued mutations over them. a1
// shows op-1's content at version 2, counted from an unversioned 1, "neuf" is added and a5 stays
// deleted.
TEST_F(Mutations, QueuedChangesSurviveAHostPushUntilPulled) {
  ASSERT_EQ(mutate(upsert("op-1", "a1"), caisse).status, 200);
  ASSERT_EQ(mutate(upsert("op-2", "neuf"), caisse).status, 200);
  ASSERT_EQ(mutate(deletion("op-3", "a5"), gestion).status, 200);
  ASSERT_FALSE(apply_pushed_snapshot(state, R"({"tables":{"adherents":[{"id":"a5"},{"id":"a1","nom":"Hôte"}]}})"));
  const RouteResult snap = call(route_snapshot, Json::object(), caisse);
  ASSERT_EQ(snap.status, 200);
  EXPECT_EQ(snap.body["tables"]["adherents"], Json::parse(R"([{"id":"a1","nom":"Nom op-1","version_enregistrement":2,
      "op_uuid":"op-1","cree_le":")" + iso_utc_millis(now) + R"(","modifie_le":")" + iso_utc_millis(now) +
      R"(","est_formation":false},{"id":"neuf","nom":"Nom op-2","version_enregistrement":1,"op_uuid":"op-2","cree_le":")" +
      iso_utc_millis(now) + R"(","modifie_le":")" + iso_utc_millis(now) + R"(","est_formation":false}])"));

  // The pushed map has no "adherents", yet the table is recreated and both queued upserts appear
  // again.
  ASSERT_FALSE(apply_pushed_snapshot(state, R"({"tables":{}})"));
  EXPECT_EQ(call(route_snapshot, Json::object(), caisse).body["tables"]["adherents"].size(), 2u)
      << "a table the new map lacks is created for the queued upserts";
}

TEST_F(Mutations, SnapshotAnswersTheSharedStateWithThePublicAccount) {
  state.structure = Json::parse(R"({"nomOrganisme":"Atlas"})");
  const RouteResult r = call(route_snapshot, Json::object(), caisse);
  ASSERT_EQ(r.status, 200);
  // The snapshot shows only these fields of the account, the structure, empty parametres, and
  // records and tombstones in stored order.
  EXPECT_EQ(to_text(r.body),
            R"({"ok":true,"revision":)" + std::to_string(state.revision) +
                R"(,"compte":{"id":"c-op","identifiant":"caisse","nom_complet":"Nom caisse","role":"operateur",)"
                R"("actif":true,"premier_acces":false},"structure":{"nomOrganisme":"Atlas"},"parametres":{},"tables":{"adherents":[)"
                R"({"id":"a5","nom":"Cinq","version_enregistrement":5,"cree_le":"2024-01-02T03:04:05.006Z","champ_inconnu":[1,2]},)"
                R"({"id":"a1","nom":"Un"}]},"tombstones":[{"table":"adherents","id":"a9","deleted_at":"x","deleted_by":"y"},)"
                R"({"table":"autre","id":"a5","deleted_at":"x","deleted_by":"y"},)"
                R"({"table":"adherents","id":"a5","deleted_at":"x","deleted_by":"y"}]})");
  // With no token the snapshot is refused with 401.
  EXPECT_EQ(call(route_snapshot, Json::object(), "").status, 401);
}

TEST_F(Mutations, SnapshotTextIsWrittenOncePerRevision) {
  // Asking twice at one revision gives an equal result. After a mutation raises the revision, a
  // new text carrying the change comes back.
  const auto first = shared_snapshot_text(state);
  EXPECT_EQ(shared_snapshot_text(state), first);
  ASSERT_EQ(mutate(upsert("op-1", "a1"), caisse).status, 200);
  const auto second = shared_snapshot_text(state);
  EXPECT_NE(second, first);
  EXPECT_NE(second->find("Nom op-1"), std::string::npos);
}

}  // namespace
}  // namespace keldra_gymora::lan
