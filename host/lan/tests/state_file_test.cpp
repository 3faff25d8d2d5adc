/*
 * Checks the wifi_state.json file: where it lives for a package identifier, and that logins and
 * mutations made through the fixture's routes are saved to it. It also checks how load_state_file
 * and apply_state_file_text read the file back, dropping revoked or expired sessions, refilling an
 * empty queue and skipping each piece with the wrong form. Further tests cover the owner-only
 * modes of the file and its folders, the round trip of operation identifiers through
 * state_file_text, and StateFileWriter keeping only the newest text. The last test checks that no
 * file is made without a data folder.
 */
#include "lan/state_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "lan/data_routes.hpp"
#include "lan/queued_mutation.hpp"
#include "lan/snapshot_apply.hpp"
#include "lan/session_routes.hpp"
#include "platform/platform.hpp"
#include "route_fixture.hpp"

namespace keldra_gymora::lan {
namespace {

namespace fs = std::filesystem;

class StateFile : public testing::RouteFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the run's random seed and the test's name so each test gets its own
    // folder. Any leftover folder is removed first.
    root = platform::temp_folder() / ("keldra-lan-state-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                      "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    // data_root belongs to the fixture, and pointing it here makes the fixture's routes save under
    // root.
    data_root = root;
    state.identifiant_paquet = "com.keldra.gymora";
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path file() const { return root / "KELDRA" / "com.keldra.gymora" / "wifi_state.json"; }

  std::string read_file() const {
    std::ifstream in(file(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path root;
};

TEST_F(StateFile, PathUsesTheCleanedPackageIdentifier) {
  const std::optional<fs::path> base = fs::path("/data");
  EXPECT_EQ(state_file_path(base, "com.keldra.gymora"), fs::path("/data/KELDRA/com.keldra.gymora/wifi_state.json"));
  // A name that would climb out of the folder is replaced by a fixed default name.
  EXPECT_EQ(state_file_path(base, "../../etc"), fs::path("/data/KELDRA/com.keldra.app/wifi_state.json"));
  // Path separators, the colon and non-ASCII text become underscores, as the expected name shows.
  EXPECT_EQ(state_file_path(base, "a/b\\c:é"), fs::path("/data/KELDRA/a_b_c__/wifi_state.json"));
  EXPECT_EQ(state_file_path(std::nullopt, "com.keldra.gymora"), std::nullopt);
}

TEST_F(StateFile, LoginsAndMutationsAreSavedAndReloadedAtTheNextStart) {
  const std::string kept = login("gestion", "c-ges");
  const std::string revoked = login("caisse", "c-op");
  call(route_logout, Json::object(), revoked);
  Json m = Json::parse(R"({"type":"upsert","table":"t","op_uuid":"op-1","record":{"id":"r"}})");
  ASSERT_EQ(call(route_mutate, m, kept).status, 200);

  const Json saved = Json::parse(read_file());
  EXPECT_EQ(saved.size(), 7u);
  EXPECT_EQ(saved["sessions"].size(), 2u) << "revoked sessions stay in the file";
  EXPECT_EQ(saved["applied_op_uuids"], Json::array({"op-1"}));
  EXPECT_EQ(saved["revision"], state.revision);
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));

  WifiState restarted;
  restarted.identifiant_paquet = "com.keldra.gymora";
  // 1000 ms later the kept session is still valid, while the revoked one is dropped on reading.
  load_state_file(restarted, data_root, now + 1000);
  ASSERT_EQ(restarted.sessions.size(), 1u) << "revoked sessions are dropped at loading";
  EXPECT_EQ(restarted.sessions[0]["token"], kept);
  EXPECT_EQ(restarted.applied_op_uuids, std::deque<std::string>{"op-1"});
  EXPECT_EQ(restarted.revision, state.revision);

  WifiState much_later;
  much_later.identifiant_paquet = "com.keldra.gymora";
  much_later.revision = 1000;
  // 86 400 001 ms is one day and one millisecond later, past the kept session's expiry. The file's
  // revision is below 1000, so the state keeps 1000.
  load_state_file(much_later, data_root, now + 86'400'001);
  EXPECT_TRUE(much_later.sessions.empty()) << "expired sessions are dropped at loading";
  EXPECT_EQ(much_later.revision, 1000u) << "the revision is only raised";
}

TEST_F(StateFile, OnlyItsOwnerCanReachTheFileAndItsFolders) {
  // Keeps only the permission bits, leaving out the set-id and sticky bits.
  const auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
  const auto owner_only_file = fs::perms::owner_read | fs::perms::owner_write;
  const auto readable_by_all = owner_only_file | fs::perms::group_read | fs::perms::others_read;
  const fs::path folder = file().parent_path();
  const fs::path temporary = file().string() + ".tmp";

  login("gestion", "c-ges");
  // The folders are 0700 and the file is 0600.
  EXPECT_EQ(mode(root / "KELDRA"), fs::perms::owner_all);
  EXPECT_EQ(mode(folder), fs::perms::owner_all);
  EXPECT_EQ(mode(file()), owner_only_file);

  // As an earlier version left them: open folder and file, and a temporary from an interrupted write.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(file(), readable_by_all);
  // A stale temporary with loose permissions, which the next save must not carry over.
  std::ofstream(temporary) << "ancien";
  fs::permissions(temporary, readable_by_all);
  // The next login's save tightens the folder and replaces the file through a fresh temporary.
  login("caisse", "c-op");
  EXPECT_EQ(mode(folder), fs::perms::owner_all);
  EXPECT_EQ(mode(file()), owner_only_file) << "the renamed temporary was private before it held anything";
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_EQ(Json::parse(read_file())["sessions"].size(), 2u);
}

TEST_F(StateFile, MutationsNotPulledAreReloadedIntoTheQueueAndTheTables) {
  const std::string token = login("gestion", "c-ges");
  for (const char* m : {R"({"type":"upsert","table":"t","op_uuid":"op-1","record":{"id":"r","n":1}})",
                        R"({"type":"delete","table":"t","op_uuid":"op-2","id":"x"})"}) {
    ASSERT_EQ(call(route_mutate, Json::parse(m), token).status, 200);
  }
  // Renders a mutation with append_queued_mutation_text so that two queues can be compared as
  // text.
  const auto mutation_text = [](const QueuedMutation& m) {
    std::string text;
    append_queued_mutation_text(text, m);
    return text;
  };
  const auto ids = [](const SharedTable& t) {
    std::vector<std::string> v;
    for (const RawRecord& r : t.records) v.push_back(r.id.value_or("-"));
    return v;
  };

  WifiState restarted;
  restarted.identifiant_paquet = "com.keldra.gymora";
  // The host pushes its store, which never received the two changes.
  ASSERT_FALSE(apply_pushed_snapshot(restarted, R"({"tables":{"t":[{"id":"x"}]}})"));
  // The file's queue is replayed onto the pushed table: upsert r adds r and delete x removes x,
  // leaving only r.
  load_state_file(restarted, data_root, now);
  ASSERT_EQ(restarted.mutations.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(mutation_text(restarted.mutations[i]), mutation_text(state.mutations[i]));
  }
  EXPECT_EQ(ids(restarted.tables["t"]), std::vector<std::string>{"r"});

  restarted.mutations.pop_back();
  // With one mutation already in memory, the file's two are not loaded over it.
  load_state_file(restarted, data_root, now);
  EXPECT_EQ(restarted.mutations.size(), 1u) << "a queue in memory is newer than the file";

  WifiState odd;
  // Only the last entry is a queued mutation. A number, an upsert with no record, a delete with no
  // id, a type spelt with a capital and a delete with an empty table are all skipped.
  apply_state_file_text(odd, R"({"mutations":[1,{"type":"upsert","table":"t","op_uuid":"o"},
      {"type":"delete","table":"t","op_uuid":"o"},{"type":"Upsert","table":"t","op_uuid":"o","record":{}},
      {"type":"delete","table":"","op_uuid":"o","id":"x"},{"type":"delete","table":"t","op_uuid":"o","id":"x"}]})", now);
  ASSERT_EQ(odd.mutations.size(), 1u) << "entries that are not queued mutations are skipped";
  EXPECT_EQ(odd.mutations[0].id, "x");
}

TEST_F(StateFile, UnreadableOrOddContentIsIgnoredPieceByPiece) {
  WifiState base;
  base.sessions = Json::parse(R"([{"token":"t"}])");
  base.applied_op_uuids = {"old"};
  base.revision = 5;
  struct Case {
    const char* text;
    std::size_t sessions;
    std::size_t ops;
    std::uint64_t revision;
  };
  // Each case gives the sessions, operation ids and revision expected after reading the text onto
  // base, which starts at 1, 1 and 5. An unparsable text and a top-level array change nothing. A
  // negative or fractional revision is ignored, and only a higher integer revision is taken.
  const Case cases[] = {
      {"{\"sessions\": [", 1, 1, 5},
      {"[]", 1, 1, 5},
      {R"({"sessions":{},"applied_op_uuids":"x","revision":-3})", 1, 1, 5},
      {R"({"sessions":[1,{"expire_le_ms":"9"},{"expire_le_ms":9999999999999999}],"applied_op_uuids":[1,"a",null],"revision":9.5})", 1, 1, 5},
      {R"({"revision":6})", 1, 1, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WifiState s = base;
    apply_state_file_text(s, c.text, now);
    EXPECT_EQ(s.sessions.size(), c.sessions);
    EXPECT_EQ(s.applied_op_uuids.size(), c.ops);
    EXPECT_EQ(s.revision, c.revision);
  }
}

TEST_F(StateFile, OperationIdentifiersRoundTripWhateverTheirText) {
  // The literal has 11 characters, so a length of 12 also keeps its final NUL. The identifier
  // therefore holds an inner NUL and ends with one, beside a quote, a backslash, a newline and
  // UTF-8 text.
  state.applied_op_uuids = {"simple", "guillemet \" barre \\ fin", std::string("ligne\nnul\0x", 12), "\xC3\xA9t\xC3\xA9"};
  state.revision = 42;
  WifiState reloaded;
  apply_state_file_text(reloaded, state_file_text(state), now);
  EXPECT_EQ(reloaded.applied_op_uuids, state.applied_op_uuids);
  EXPECT_EQ(reloaded.revision, 42u);
}

TEST_F(StateFile, WriterWritesTheNewestTextAndFlushesOnRequest) {
  {
    StateFileWriter writer;
    // 201 texts are submitted in a row, and only the last one must reach the file.
    for (int i = 0; i <= 200; ++i) writer.submit(file(), R"({"revision":)" + std::to_string(i) + "}");
    writer.flush();
    EXPECT_EQ(read_file(), R"({"revision":200})");
    // Left pending when the writer is destroyed at the end of the block.
    writer.submit(file(), R"({"revision":201})");
  }
  EXPECT_EQ(read_file(), R"({"revision":201})") << "what waits is written when the writer ends";
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(StateFile, NoDataFolderMeansNoFile) {
  // Without a data folder the login makes nothing under root, not even the folders.
  data_root.reset();
  login("gestion", "c-ges");
  EXPECT_FALSE(fs::exists(root));
}

}  // namespace
}  // namespace keldra_gymora::lan
