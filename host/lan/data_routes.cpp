/*
 * Applies one collaborator change to the shared copy. route_mutate checks the session and the
 * role, answers a replayed op_uuid with an idempotent success, then hands off to upsert or remove.
 * Both change the table in WifiState, keep at most one deletion marker per record, and record the
 * op_uuid and the queued mutation. They then raise the revision and commit the state, so their
 * answers carry the new revision.
 */
#include "lan/data_routes.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>

#include "lan/session_rules.hpp"
#include "lan/shared_table.hpp"
#include "lan/text.hpp"

namespace keldra_gymora::lan {
namespace {

// Drops every marker for this table and id: an upsert leaves no marker for a record that exists
// again, and a delete leaves only the one it pushes next.
void remove_tombstones(WifiState& state, const std::string& table, const std::string& id) {
  auto& list = state.tombstones.get_ref<Json::array_t&>();
  std::erase_if(list, [&](const Json& t) { return text_or(t, "table") == table && text_or(t, "id") == id; });
}

// `base_version` is the version of the record that the collaborator last saw from this server, the
// one its change was made on; a phone keeps it from its first queued change of a record through
// every later one. When it is smaller than the stored version, someone else's change came in
// between: a conflict, unless the collaborator chose to force its own.
bool changed_since_seen(std::optional<std::uint64_t> base_version, std::uint64_t stored_version) {
  // Stored 4, base 3: conflict. Base 4 or 5: none. No base_version sent: never a conflict.
  return base_version && *base_version < stored_version;
}

// The op_uuid kept here is what lets route_mutate answer a resent operation as idempotent instead
// of applying it twice.
void remember_operation(WifiState& state, QueuedMutation mutation) {
  state.applied_op_uuids.push_back(mutation.op_uuid);
  state.mutations.push_back(std::move(mutation));
  raise_revision(state);
}

HttpResponse upsert(RouteContext& ctx, const Json& body, const std::string& table_name, const std::string& op_uuid,
                    const std::string& user) {
  WifiState& state = ctx.state;
  const auto record_it = body.find("record");
  if (record_it == body.end() || !record_it->is_object()) return error_response(400, "Enregistrement manquant.");
  Json record = *record_it;
  const std::string id = text_or(record, "id");
  if (id.empty()) return error_response(400, "Identifiant d'enregistrement manquant.");

  SharedTable& table = state.tables[table_name];
  if (!table.is_array) return error_response(400, "Table partagée illisible sur l'appareil maître : modification refusée.");
  // Absent when the body has no usable base_version, which turns the conflict check off.
  const auto base_version = unsigned_at(body, "base_version");
  const std::string now = iso_utc_millis(ctx.now_ms);
  std::uint64_t version = 1;
  std::string created = now;
  // A new record starts at version 1, created now; an existing one continues its own version and
  // keeps its creation time.
  if (const RawRecord* found = find_record(table, id)) {
    // Stored text that does not parse counts as version 1 with no creation time.
    const Json stored = parse_json(found->json).value_or(Json());
    const std::uint64_t current = unsigned_at(stored, "version_enregistrement").value_or(1);
    if (!is_true(body, "force") && changed_since_seen(base_version, current)) {
      Json conflict = Json::object();
      conflict["ok"] = false;
      conflict["conflit"] = true;
      conflict["erreur"] = "Conflit de version : cette fiche a été modifiée ailleurs.";
      conflict["current"] = stored;
      conflict["revision"] = state.revision;
      return json_response(409, conflict);
    }
    // Stored 4 and base 6 give 7; stored 4 and a forced base 3 give 5, so the version never goes
    // down.
    const std::uint64_t highest = std::max(current, base_version.value_or(0));
    // At the largest value the version stays there instead of wrapping to 0.
    version = highest == std::numeric_limits<std::uint64_t>::max() ? highest : highest + 1;
    created = text_or(stored, "cree_le", now);
  }

  // These fields are set by the server and overwrite whatever the client sent in them.
  record["version_enregistrement"] = version;
  record["op_uuid"] = op_uuid;
  record["cree_le"] = created;
  record["modifie_le"] = now;
  record["est_formation"] = false;
  std::string record_text = to_text(record);
  replace_or_append(table, RawRecord{id, record_text});
  remove_tombstones(state, table_name, id);
  remember_operation(state, {op_uuid, "upsert", table_name, record_text, {}, user});
  while (state.applied_op_uuids.size() > kMaxAppliedOpUuids) state.applied_op_uuids.pop_front();
  ctx.commit_state();

  HttpResponse r{200, std::string(kJsonType), {}};
  // record_text is already serialised JSON, so it is spliced in unchanged.
  r.body.append(R"({"ok":true,"record":)" + record_text + R"(,"revision":)" + std::to_string(state.revision) + "}");
  return r;
}

HttpResponse remove(RouteContext& ctx, const Json& body, const std::string& table_name, const std::string& op_uuid,
                    const std::string& user) {
  WifiState& state = ctx.state;
  const std::string id = text_or(body, "id");
  if (id.empty()) return error_response(400, "Identifiant à supprimer manquant.");
  // A missing or unreadable table is left alone, yet the marker and the operation are still
  // recorded.
  if (const auto it = state.tables.find(table_name); it != state.tables.end() && it->second.is_array) {
    remove_records(it->second, id);
  }
  remove_tombstones(state, table_name, id);
  Json marker = Json::object();
  marker["table"] = table_name;
  marker["id"] = id;
  marker["deleted_at"] = iso_utc_millis(ctx.now_ms);
  marker["deleted_by"] = user;
  state.tombstones.push_back(std::move(marker));
  // The list is trimmed to its last 1000 entries by the next upsert only.
  remember_operation(state, {op_uuid, "delete", table_name, {}, id, user});
  ctx.commit_state();

  Json answer = Json::object();
  answer["ok"] = true;
  answer["revision"] = state.revision;
  return json_response(200, answer);
}

constexpr std::string_view kTableClotures = "clotures_caisse";

}  // namespace

HttpResponse route_mutate(RouteContext& ctx, const ApiRequest& request) {
  // Either a RouteError to return at once or the signed-in account's Json.
  auto checked = check_session(ctx.state, request.bearer_token, ctx.now_ms);
  if (const auto* refused = std::get_if<RouteError>(&checked)) return error_response(refused->status, refused->message);
  const Json& account = std::get<Json>(checked);
  // An account without a role counts as a reader and is refused below.
  const std::string role = text_or(account, "role", "lecteur");
  const std::string user = text_or(account, "identifiant", "collab");
  const Json& body = request.body;
  const std::string type = text_or(body, "type");
  const std::string table = text_or(body, "table");
  const std::string op_uuid = text_or(body, "op_uuid");

  if (role == "lecteur") return error_response(403, "Rôle Lecteur : accès strictement en lecture seule.");
  if (type == "delete" && role == "operateur") {
    return error_response(403, "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.");
  }
  // The till's closings answer for the day's money: an operator's screens never offer to close
  // a day, and a request made by hand is refused the same way.
  if (table == kTableClotures && role == "operateur") {
    return error_response(403, "Rôle Opérateur : clôture de caisse réservée au Gestionnaire ou au Propriétaire.");
  }
  // Role checks come first, so a reader is refused even with incomplete parameters.
  if (table.empty() || op_uuid.empty()) return error_response(400, "Paramètres de mutation incomplets (table/op_uuid).");
  const auto& applied = ctx.state.applied_op_uuids;
  // Checked before the type, so a replay is acknowledged without touching the tables.
  if (std::find(applied.begin(), applied.end(), op_uuid) != applied.end()) {
    Json answer = Json::object();
    answer["ok"] = true;
    answer["idempotent"] = true;
    answer["revision"] = ctx.state.revision;
    return json_response(200, answer);
  }
  if (type == "upsert") return upsert(ctx, body, table, op_uuid, user);
  if (type == "delete") return remove(ctx, body, table, op_uuid, user);
  return error_response(400, "Type de mutation inconnu.");
}

}  // namespace keldra_gymora::lan
