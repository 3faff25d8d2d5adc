#include "lan/wifi_commands.hpp"

#include <exception>
#include <variant>

#include "lan/lan_server.hpp"
#include "lan/local_address.hpp"
#include "lan/queued_mutation.hpp"
#include "lan/session_rules.hpp"
#include "lan/snapshot_apply.hpp"
#include "lan/snapshot_etag.hpp"
#include "lan/state_file.hpp"
#include "lan/status.hpp"
#include "platform/memory.hpp"

namespace keldra_gymora {
namespace {

std::string status_text(WifiRuntime& runtime) {
  std::lock_guard lock(runtime.mutex);
  return lan::to_text(lan::status_record(runtime.state, runtime.running.load(), runtime.environment.now_ms()));
}

// Commands cross into the interface: whatever goes wrong inside becomes one French error text.
template <typename Body>
Outcome guarded(Body&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    return Outcome::failure(std::string("Erreur interne du serveur Wi-Fi local : ") + e.what());
  }
}

}  // namespace

Outcome demarrer_serveur_wifi(WifiRuntime& runtime, std::uint16_t port, const std::string& snapshotJson) {
  return guarded([&] {
    auto read = lan::read_pushed_snapshot(snapshotJson);
    std::lock_guard lifecycle(runtime.lifecycle_mutex);
    // A snapshot that is not JSON is no reason to refuse starting: the server keeps the state it had.
    if (auto* snapshot = std::get_if<lan::PushedSnapshot>(&read)) {
      {
        std::lock_guard lock(runtime.mutex);
        lan::swap_in_snapshot(runtime.state, *snapshot);
        runtime.state_file_writer.flush();
        lan::load_state_file(runtime.state, runtime.environment.data_root, runtime.environment.now_ms());
      }
      read = std::string();
      platform::release_free_memory();
    }
    if (runtime.running.load()) return Outcome::text(status_text(runtime));

    if (!runtime.server) runtime.server = std::make_unique<lan::LanServer>(runtime);
    auto opened = runtime.server->open_listener(port);
    if (const auto* error = std::get_if<std::string>(&opened)) return Outcome::failure(*error);
    const std::string ip = lan::discover_local_address();
    {
      std::lock_guard lock(runtime.mutex);
      runtime.state.port = std::get<std::uint16_t>(opened);
      runtime.state.ip = ip;
      runtime.state.snapshot_epoch = lan::new_snapshot_epoch().value_or(std::string());
    }
    runtime.running.store(true);
    runtime.server->start_accepting();
    return Outcome::text(status_text(runtime));
  });
}

Outcome arreter_serveur_wifi(WifiRuntime& runtime) {
  std::lock_guard lifecycle(runtime.lifecycle_mutex);
  runtime.running.store(false);
  if (runtime.server) runtime.server->close_listener();
  return Outcome::nothing();
}

Outcome etat_serveur_wifi(WifiRuntime& runtime) {
  return guarded([&] { return Outcome::text(status_text(runtime)); });
}

Outcome maj_snapshot_wifi(WifiRuntime& runtime, const std::string& snapshotJson) {
  return guarded([&] {
    // Megabytes of records are read before the lock: requests wait only for the exchange.
    auto read = lan::read_pushed_snapshot(snapshotJson);
    auto* snapshot = std::get_if<lan::PushedSnapshot>(&read);
    if (snapshot == nullptr) return Outcome::failure("Snapshot JSON invalide : " + std::get<std::string>(read));
    lan::Json answer = lan::Json::object();
    {
      std::lock_guard lock(runtime.mutex);
      lan::swap_in_snapshot(runtime.state, *snapshot);
      answer["ok"] = true;
      answer["revision"] = runtime.state.revision;
    }
    // The replaced copy of the shared data can weigh megabytes: freed outside the lock, then given
    // back to the system.
    read = std::string();
    platform::release_free_memory();
    return Outcome::text(lan::to_text(answer));
  });
}

Outcome tirer_mutations_wifi(WifiRuntime& runtime) {
  return guarded([&] {
    std::lock_guard lock(runtime.mutex);
    lan::WifiState& state = runtime.state;
    lan::Json pulled = lan::Json::object();
    pulled["mutations"] = lan::Json::array();
    for (const auto& m : state.mutations) pulled["mutations"].push_back(lan::queued_mutation_json(m));
    pulled["comptes_maj"] = state.comptes_modifies ? state.comptes : lan::Json();
    pulled["invitations_maj"] = state.invitations_modifiees ? state.invitations : lan::Json();
    pulled["sessions"] = lan::active_sessions(state.sessions, runtime.environment.now_ms());
    pulled["revision"] = state.revision;
    std::string text = lan::to_text(pulled);
    // Taken out only once the answer is complete: a failure above leaves everything queued.
    const bool had_mutations = !state.mutations.empty();
    state.mutations.clear();
    state.comptes_modifies = false;
    state.invitations_modifiees = false;
    // The file may still hold them; if it is not rewritten in time, a later start hands them over
    // again, which the host's store takes as replays of the same operations.
    if (had_mutations) runtime.save_state_file();
    return Outcome::text(std::move(text));
  });
}

Outcome revoquer_session_wifi(WifiRuntime& runtime, const std::string& token) {
  return guarded([&] {
    std::lock_guard lock(runtime.mutex);
    lan::revoke_sessions_with_token(runtime.state, token);
    runtime.save_state_file();
    return Outcome::nothing();
  });
}

}  // namespace keldra_gymora
