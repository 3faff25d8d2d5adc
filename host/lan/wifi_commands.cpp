#include "lan/wifi_commands.hpp"

#include <variant>

#include "lan/lan_server.hpp"
#include "lan/local_address.hpp"
#include "lan/session_rules.hpp"
#include "lan/snapshot_apply.hpp"
#include "lan/state_file.hpp"
#include "lan/status.hpp"

namespace keldra_gymora {
namespace {

std::string status_text(WifiRuntime& runtime) {
  std::lock_guard lock(runtime.mutex);
  return lan::to_text(lan::status_record(runtime.state, runtime.running.load(), runtime.environment.now_ms()));
}

lan::Json queued_mutation_json(const lan::QueuedMutation& m) {
  lan::Json item = lan::Json::object();
  item["op_uuid"] = m.op_uuid;
  item["type"] = m.type;
  item["table"] = m.table;
  if (m.type == "upsert") {
    item["record"] = lan::parse_json(m.record_json).value_or(lan::Json());
  } else {
    item["id"] = m.id;
  }
  item["utilisateur"] = m.utilisateur;
  return item;
}

}  // namespace

CommandOutcome demarrer_serveur_wifi(WifiRuntime& runtime, std::uint16_t port, const std::string& snapshotJson) {
  std::lock_guard lifecycle(runtime.lifecycle_mutex);
  {
    std::lock_guard lock(runtime.mutex);
    // A snapshot that is not JSON is no reason to refuse starting: the server keeps the state it had.
    if (!lan::apply_pushed_snapshot(runtime.state, snapshotJson)) {
      lan::load_state_file(runtime.state, runtime.environment.data_root, runtime.environment.now_ms());
    }
  }
  if (runtime.running.load()) return CommandOutcome::success(status_text(runtime));

  if (!runtime.server) runtime.server = std::make_unique<lan::LanServer>(runtime);
  auto opened = runtime.server->open_listener(port);
  if (const auto* error = std::get_if<std::string>(&opened)) return CommandOutcome::failure(*error);
  const std::string ip = lan::discover_local_address();
  {
    std::lock_guard lock(runtime.mutex);
    runtime.state.port = std::get<std::uint16_t>(opened);
    runtime.state.ip = ip;
  }
  runtime.running.store(true);
  runtime.server->start_accepting();
  return CommandOutcome::success(status_text(runtime));
}

CommandOutcome arreter_serveur_wifi(WifiRuntime& runtime) {
  std::lock_guard lifecycle(runtime.lifecycle_mutex);
  runtime.running.store(false);
  if (runtime.server) runtime.server->close_listener();
  return CommandOutcome::nothing();
}

CommandOutcome etat_serveur_wifi(WifiRuntime& runtime) { return CommandOutcome::success(status_text(runtime)); }

CommandOutcome maj_snapshot_wifi(WifiRuntime& runtime, const std::string& snapshotJson) {
  std::lock_guard lock(runtime.mutex);
  if (auto error = lan::apply_pushed_snapshot(runtime.state, snapshotJson)) {
    return CommandOutcome::failure("Snapshot JSON invalide : " + *error);
  }
  lan::Json answer = lan::Json::object();
  answer["ok"] = true;
  answer["revision"] = runtime.state.revision;
  return CommandOutcome::success(lan::to_text(answer));
}

CommandOutcome tirer_mutations_wifi(WifiRuntime& runtime) {
  std::lock_guard lock(runtime.mutex);
  lan::WifiState& state = runtime.state;
  lan::Json pulled = lan::Json::object();
  pulled["mutations"] = lan::Json::array();
  for (const auto& m : state.mutations) pulled["mutations"].push_back(queued_mutation_json(m));
  state.mutations.clear();
  pulled["comptes_maj"] = state.comptes_modifies ? state.comptes : lan::Json();
  state.comptes_modifies = false;
  pulled["invitations_maj"] = state.invitations_modifiees ? state.invitations : lan::Json();
  state.invitations_modifiees = false;
  pulled["sessions"] = lan::active_sessions(state.sessions, runtime.environment.now_ms());
  pulled["revision"] = state.revision;
  return CommandOutcome::success(lan::to_text(pulled));
}

CommandOutcome revoquer_session_wifi(WifiRuntime& runtime, const std::string& token) {
  std::lock_guard lock(runtime.mutex);
  lan::revoke_sessions_with_token(runtime.state, token);
  lan::save_state_file(runtime.state, runtime.environment.data_root);
  return CommandOutcome::nothing();
}

}  // namespace keldra_gymora
