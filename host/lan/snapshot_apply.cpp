/*
 * Turns a snapshot pushed as JSON text into a PushedSnapshot, then swaps it into the WifiState.
 * The text is first only validated by a SAX pass. It is then scanned member by member: small
 * members are parsed into documents, while "tables" is split into per-record compact text.
 * swap_in_snapshot exchanges each present value with the state's, so the old values end up in the
 * snapshot. It then replays the queued mutations over the new tables and raises the revision, even
 * when the push carried none of the known keys.
 */
#include "lan/snapshot_apply.hpp"

#include <map>
#include <utility>

#include "lan/json_scan.hpp"
#include "lan/session_rules.hpp"
#include "lan/shared_table.hpp"

namespace keldra_gymora::lan {
namespace {

// Validates without building the document: the snapshot can hold megabytes of records, which are
// kept as text afterwards.
class ValidatingSax final : public nlohmann::json_sax<Json> {
 public:
  // Every event is accepted: the pass only decides whether the whole text is well-formed.
  // Returning false from parse_error stops the parse and makes sax_parse return false.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    message = e.what();
    return false;
  }
  // Stays empty if the parse failed without a parse_error call; the caller then uses a fixed
  // message.
  std::string message;
};

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// An empty view, which value_of returns for a missing key, never matches.
bool starts_with(std::string_view value, char c) { return !value.empty() && value.front() == c; }

// An array value becomes raw records. Any other value is kept as compact text with is_array false,
// so it is written back unchanged and queued mutations skip it. A repeated table name keeps its
// last value.
std::map<std::string, SharedTable> read_tables(std::string_view text) {
  std::map<std::string, SharedTable> tables;
  for_each_member(text, [&](const std::string& name, std::string_view value) {
    SharedTable table;
    if (starts_with(value, '[')) {
      for_each_element(value, [&](std::string_view record) { table.records.push_back(make_raw_record(record)); });
    } else {
      table.is_array = false;
      append_minified(table.other_json, value);
    }
    tables[name] = std::move(table);
  });
  return tables;
}

}  // namespace

std::variant<PushedSnapshot, std::string> read_pushed_snapshot(std::string_view snapshot_json) {
  // The validating parser skips one leading byte-order mark (editors add one); the scanner below
  // must read the same text, or a snapshot found valid would be applied as nothing.
  ValidatingSax validator;
  if (!Json::sax_parse(snapshot_json.begin(), snapshot_json.end(), &validator)) {
    return validator.message.empty() ? std::string("JSON illisible") : validator.message;
  }
  const std::string_view text =
      snapshot_json.starts_with(kUtf8ByteOrderMark) ? snapshot_json.substr(kUtf8ByteOrderMark.size()) : snapshot_json;

  // Later duplicates of a key win, as in any JSON reader.
  std::map<std::string, std::string_view> members;
  // The members are views into snapshot_json, so everything built from them must be copied or
  // parsed before this function returns.
  for_each_member(text, [&](const std::string& key, std::string_view value) { members[key] = value; });
  const auto value_of = [&](const char* key) {
    const auto it = members.find(key);
    return it == members.end() ? std::string_view() : it->second;
  };
  // Values the validator accepted; the depth limit still applies to what is kept as a document.
  const auto take = [&](const char* key, char kind) -> std::optional<Json> {
    const auto v = value_of(key);
    // A value of the wrong type, for example "comptes": {}, leaves the field empty, so the state
    // keeps its current value. parse_json can also return nothing, for a value past the depth
    // limit.
    return starts_with(v, kind) ? parse_json(v) : std::nullopt;
  };

  PushedSnapshot snapshot;
  for (auto [key, field] : {std::pair{"app_nom", &snapshot.app_nom}, std::pair{"app_version", &snapshot.app_version},
                            std::pair{"identifiant_paquet", &snapshot.identifiant_paquet}}) {
    // get<std::string> only sees string values, because take requires a leading quote.
    if (auto v = take(key, '"')) *field = v->get<std::string>();
  }
  snapshot.structure = take("structure", '{');
  snapshot.parametres = take("parametres", '{');
  snapshot.comptes = take("comptes", '[');
  snapshot.invitations = take("invitations", '[');
  if (const auto v = value_of("tables"); starts_with(v, '{')) snapshot.tables = read_tables(v);
  snapshot.tombstones = take("tombstones", '[');
  return snapshot;
}

void swap_in_snapshot(WifiState& state, PushedSnapshot& snapshot) {
  for (auto [from, to] : {std::pair{&snapshot.app_nom, &state.app_nom}, std::pair{&snapshot.app_version, &state.app_version},
                          std::pair{&snapshot.identifiant_paquet, &state.identifiant_paquet}}) {
    if (*from) std::swap(**from, *to);
  }
  if (snapshot.structure) std::swap(*snapshot.structure, state.structure);
  if (snapshot.parametres) std::swap(*snapshot.parametres, state.parametres);
  // Accounts are taken only while the server has no local account changes. Sessions whose accounts
  // are now missing or inactive are then revoked.
  if (snapshot.comptes && !state.comptes_modifies) {
    std::swap(*snapshot.comptes, state.comptes);
    revoke_sessions_without_active_account(state);
  }
  if (snapshot.invitations && !state.invitations_modifiees) std::swap(*snapshot.invitations, state.invitations);
  if (snapshot.tables) {
    std::swap(*snapshot.tables, state.tables);
    // Drops the text built from the old tables before they can be served again.
    state.snapshot_text.reset();
    // Without this replay, changes still in the queue would disappear from the snapshot until they
    // are pulled.
    reapply_queued_mutations(state);
  }
  if (snapshot.tombstones) std::swap(*snapshot.tombstones, state.tombstones);
  raise_revision(state);
}

std::optional<std::string> apply_pushed_snapshot(WifiState& state, std::string_view snapshot_json) {
  auto read = read_pushed_snapshot(snapshot_json);
  // On error nothing in the state has been touched.
  if (auto* error = std::get_if<std::string>(&read)) return std::move(*error);
  swap_in_snapshot(state, std::get<PushedSnapshot>(read));
  return std::nullopt;
}

void reapply_queued_mutations(WifiState& state) {
  for (const QueuedMutation& m : state.mutations) {
    // operator[] adds a default table under a name that the push did not carry.
    SharedTable& table = state.tables[m.table];
    if (!table.is_array) continue;
    // Any type other than "upsert" removes records. Example: an upsert then a removal of the same
    // id leaves no record.
    if (m.type == "upsert") {
      replace_or_append(table, make_raw_record(m.record_json));
    } else {
      remove_records(table, m.id);
    }
  }
}

}  // namespace keldra_gymora::lan
