/*
 * Drives apply_pushed_snapshot with whole pushes and checks which WifiState field each key
 * reaches. A push whose text cannot be parsed leaves the state and its revision as they were. The
 * tests also cover how a leading byte order mark is handled, and how each pushed table is split
 * into records kept as compact text with the text id read from them. Pending account and
 * invitation changes on the server hold back a push until tirer_mutations_wifi has passed them on.
 * Last come the json_scan helpers that the reading relies on.
 */
#include "lan/snapshot_apply.hpp"

#include <gtest/gtest.h>

#include "lan/json_scan.hpp"
#include "lan/session_rules.hpp"
#include "lan/snapshot_route.hpp"
#include "lan/wifi_commands.hpp"

namespace keldra_gymora::lan {
namespace {

// Renders a table as id=json; for each record, with - for a record that has no text id. A table
// that was not an array is shown by its kept text alone, and its records are left out.
std::string table_text(const SharedTable& t) {
  std::string s;
  for (const auto& r : t.records) s += (r.id ? *r.id : std::string("-")) + "=" + r.json + ";";
  return t.is_array ? s : "non-array:" + t.other_json;
}

TEST(SnapshotApply, TakesEachKeyOnlyWithItsType) {
  WifiState state;
  // A fresh WifiState starts at revision 1, so this first push takes it to 2.
  ASSERT_FALSE(apply_pushed_snapshot(state, R"({
      "app_nom":"KELDRA Gymora","app_version":"2.1.0","identifiant_paquet":"com.keldra.gymora",
      "structure":{"nomOrganisme":"Atlas"},"comptes":[{"id":"c1","actif":true}],
      "parametres":{"tarifs_formules":{"Mensuel":{"prix":15000,"mois":1}}},
      "invitations":[{"code":"123456"}],"tombstones":[{"table":"t","id":"x"}],
      "tables":{"adherents":[{"id":"a1"}]}, "inconnu": 1})"));
  // The pushed settings object is kept as it was written and sits just before the tables in the
  // shared text.
  EXPECT_NE(shared_snapshot_text(state)->find(R"("parametres":{"tarifs_formules":{"Mensuel":{"prix":15000,"mois":1}}},"tables":)"),
            std::string::npos)
      << "the shared settings reach collaborators as pushed";
  EXPECT_EQ(state.revision, 2u);
  const WifiState before = state;

  // Every key here has the wrong JSON type, so each one is skipped and the earlier value stays.
  // That includes the tables, which arrive as an array instead of an object.
  ASSERT_FALSE(apply_pushed_snapshot(state, R"({"app_nom":5,"app_version":null,"identifiant_paquet":[],
      "structure":[],"parametres":"x","comptes":{},"invitations":"x","tombstones":{},"tables":[]})"));
  EXPECT_EQ(state.app_nom, "KELDRA Gymora");
  EXPECT_EQ(state.app_version, "2.1.0");
  EXPECT_EQ(state.identifiant_paquet, "com.keldra.gymora");
  EXPECT_EQ(state.structure, before.structure);
  EXPECT_EQ(state.parametres, before.parametres);
  EXPECT_EQ(state.comptes, before.comptes);
  EXPECT_EQ(state.invitations, before.invitations);
  EXPECT_EQ(state.tombstones, before.tombstones);
  EXPECT_EQ(table_text(state.tables["adherents"]), R"(a1={"id":"a1"};)");
  EXPECT_EQ(state.revision, 3u) << "a valid push raises the revision even when it changes nothing";

  // A valid document that is not an object is still accepted and counted as a push, so revision 3
  // becomes 4.
  ASSERT_FALSE(apply_pushed_snapshot(state, "[1,2]"));
  EXPECT_EQ(state.revision, 4u);
}

TEST(SnapshotApply, InvalidJsonChangesNothingAndNamesTheParserError) {
  WifiState state;
  // An empty text, an unclosed object, text after a complete value, a byte that is not UTF-8 and a
  // misspelt literal are each a parse error.
  for (const char* text : {"", "{", R"({"tables":{}} x)", "{\"a\":\"\xFF\"}", R"({"a":tru})"}) {
    SCOPED_TRACE(text);
    const auto error = apply_pushed_snapshot(state, text);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("parse error"), std::string::npos) << *error;
  }
  // Five rejected pushes leave the starting revision of 1 untouched.
  EXPECT_EQ(state.revision, 1u);

  WifiRuntime runtime;
  // maj_snapshot_wifi puts its own prefix before the parser's message, and on success it answers
  // with the new revision.
  const Outcome outcome = maj_snapshot_wifi(runtime, "{");
  EXPECT_FALSE(outcome.ok());
  EXPECT_TRUE(outcome.error().starts_with("Snapshot JSON invalide : [json.exception.parse_error.101]")) << outcome.error();
  EXPECT_EQ(maj_snapshot_wifi(runtime, "{}").value(), R"({"ok":true,"revision":2})");
}

TEST(SnapshotApply, OneLeadingByteOrderMarkIsSkippedByTheCheckAndTheReading) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string snapshot = R"({"app_nom":"KELDRA Gymora","tables":{"adherents":[{"id":"a1"}]}})";
  struct Case {
    const char* what;
    std::string text;
    bool applied;
  };
  const Case cases[] = {
      {"without mark", snapshot, true},
      {"leading mark", mark + snapshot, true},
      {"mark then white space", mark + " \r\n" + snapshot, true},
      {"white space then mark", " " + mark + snapshot, false},
      {"two marks", mark + mark + snapshot, false},
      {"mark alone", mark, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WifiState state;
    EXPECT_EQ(apply_pushed_snapshot(state, c.text).has_value(), !c.applied);
    // A rejected text leaves the default app_nom and no adherents record.
    EXPECT_EQ(state.app_nom, c.applied ? "KELDRA Gymora" : "KELDRA");
    EXPECT_EQ(state.tables["adherents"].records.size(), c.applied ? 1u : 0u);
    EXPECT_EQ(state.revision, c.applied ? 2u : 1u);
  }
}

TEST(SnapshotApply, TablesKeepRecordsAsCompactTextWithTheirTextId) {
  WifiState state;
  // Record text loses white space outside strings but keeps strings as written, escapes included.
  // The id is read after decoding, so an escaped key spelling id still counts, and the last of two
  // id keys wins.
  ASSERT_FALSE(apply_pushed_snapshot(state, "{\"tables\": {\n"
                                            "  \"a\": [ {\"id\" : \"x 1\", \"n\": \"a  b\\\"}\"}, {\"\\u0069d\":\"esc\"},\n"
                                            "         {\"id\":\"first\",\"id\":\"last\"}, {\"id\":7}, 3, [\"id\"] ],\n"
                                            "  \"b\": {\"k\": [1, 2]}, \"a\": [{\"id\":\"dup\"}], \"c\": []}}"));
  // Table a is given twice, and the second one, with a single record, replaces the first.
  EXPECT_EQ(table_text(state.tables["a"]), R"(dup={"id":"dup"};)") << "a later duplicate table wins";
  EXPECT_EQ(table_text(state.tables["b"]), R"(non-array:{"k":[1,2]})");
  EXPECT_EQ(table_text(state.tables["c"]), "");

  // Pushed with a alone, every entry shows: an id that is not a string, a bare number and an array
  // all get no id but are still kept in order.
  ASSERT_FALSE(apply_pushed_snapshot(state, "{\"tables\": {\"a\": [ {\"id\" : \"x 1\", \"n\": \"a  b\\\"}\"}, "
                                            "{\"\\u0069d\":\"esc\"}, {\"id\":\"first\",\"id\":\"last\"}, {\"id\":7}, 3, "
                                            "[\"id\"] ]}}"));
  EXPECT_EQ(table_text(state.tables["a"]),
            R"(x 1={"id":"x 1","n":"a  b\"}"};esc={"\u0069d":"esc"};last={"id":"first","id":"last"};-={"id":7};-=3;-=["id"];)");
}

TEST(SnapshotApply, AccountsAndInvitationsChangedByTheServerWaitForThePull) {
  WifiRuntime runtime;
  // No data folder, so nothing is written to disk.
  runtime.environment.data_root.reset();
  WifiState& state = runtime.state;
  // While these flags are set, a push leaves both lists as they are, because the server's own
  // changes have not yet been pulled.
  state.comptes_modifies = true;
  state.invitations_modifiees = true;
  ASSERT_FALSE(apply_pushed_snapshot(state, R"({"comptes":[{"id":"host"}],"invitations":[{"code":"1"}]})"));
  EXPECT_TRUE(state.comptes.empty());
  EXPECT_TRUE(state.invitations.empty());

  // The first pull carries the server's lists, here still empty, and clears the flags.
  const auto first = Json::parse(*tirer_mutations_wifi(runtime).value());
  EXPECT_EQ(first["comptes_maj"], Json::array());
  EXPECT_EQ(first["invitations_maj"], Json::array());
  const auto second = Json::parse(*tirer_mutations_wifi(runtime).value());
  // With the flags cleared, the second pull carries null for both lists.
  EXPECT_EQ(to_text(second), R"({"mutations":[],"comptes_maj":null,"invitations_maj":null,"sessions":[],"revision":2})");

  // With the flags cleared by the pull, the same push is now taken.
  ASSERT_FALSE(apply_pushed_snapshot(state, R"({"comptes":[{"id":"host"}],"invitations":[{"code":"1"}]})"));
  EXPECT_EQ(state.comptes.size(), 1u);
  EXPECT_EQ(state.invitations.size(), 1u);
}

TEST(JsonScan, NestingLimitIgnoresBracketsInStrings) {
  // Brackets inside the string do not count, so the depth is 3 and fits the limit of 3.
  EXPECT_TRUE(nesting_within(R"([[["[[[[[[[[[[\"["]]])", 3));
  // Four opening brackets exceed 3 even though the text never closes.
  EXPECT_FALSE(nesting_within("[[[[", 3));
  // text_member reads only a string member at the top level. A number, or a later duplicate that
  // is a number, gives nothing, and a nested id is passed over. Escapes are decoded to UTF-8.
  EXPECT_EQ(text_member(R"({"id":5})", "id"), std::nullopt);
  EXPECT_EQ(text_member(R"({"id":"a","id":5})", "id"), std::nullopt);
  EXPECT_EQ(text_member(R"({"x":{"id":"inner"},"id":"outer\u00e9"})", "id"), "outer\xC3\xA9");
  // skip_value gives npos for a value that is cut short.
  EXPECT_EQ(skip_value("[1,", 0), std::string_view::npos);
  EXPECT_EQ(skip_value("\"abc", 0), std::string_view::npos);
}

}  // namespace
}  // namespace keldra_gymora::lan
