#include "lan/wifi_commands.hpp"

#include <exception>
#include <optional>
#include <variant>

#include "lan/lan_server.hpp"
#include "lan/local_address.hpp"
#include "lan/main_device.hpp"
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
  // Before any start, the port reported is the one a start will take back.
  runtime.load_state_file_once();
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
        runtime.load_state_file();
      }
      read = std::string();
      platform::release_free_memory();
    }
    if (runtime.running.load()) return Outcome::text(status_text(runtime));

    std::uint16_t chosen = port;
    {
      std::lock_guard lock(runtime.mutex);
      // The start writes the state file below: what it holds is read first.
      runtime.load_state_file_once();
      // Phones keep their page and their queued changes per address: the port stays the same.
      if (chosen == 0) chosen = runtime.state.port;
    }
    const std::string ip = lan::discover_local_address();
    if (!runtime.server) runtime.server = std::make_unique<lan::LanServer>(runtime);
    if (auto error = runtime.server->open_listener(chosen, ip)) return Outcome::failure(*error);
    {
      std::lock_guard lock(runtime.mutex);
      runtime.state.port = chosen;
      runtime.state.ip = ip;
      runtime.state.snapshot_epoch = lan::new_snapshot_epoch().value_or(std::string());
      if (runtime.state.appareil_maitre.empty()) {
        runtime.state.appareil_maitre = lan::new_device_identifier().value_or(std::string());
      }
      runtime.commit_state_file();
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
    std::optional<std::uint64_t> rewritten;
    std::string text;
    {
      std::lock_guard lock(runtime.mutex);
      // Changes accepted before the program last ended are handed over at the first pull, whether
      // or not sharing is on again.
      runtime.load_state_file_once();
      lan::WifiState& state = runtime.state;
      // Written as text: thousands of changes can wait between two pulls, and the state stays
      // locked meanwhile.
      text = R"({"mutations":[)";
      for (const auto& m : state.mutations) {
        if (&m != &state.mutations.front()) text.push_back(',');
        lan::append_queued_mutation_text(text, m);
      }
      text += R"(],"comptes_maj":)" + lan::to_text(state.comptes_modifies ? state.comptes : lan::Json());
      text += R"(,"invitations_maj":)" + lan::to_text(state.invitations_modifiees ? state.invitations : lan::Json());
      text += R"(,"sessions":)" + lan::to_text(lan::active_sessions(state.sessions, runtime.environment.now_ms()));
      text += R"(,"revision":)" + std::to_string(state.revision) + "}";
      // Taken out only once the answer is complete: a failure above leaves everything queued.
      const bool had_mutations = !state.mutations.empty();
      state.mutations.clear();
      state.comptes_modifies = false;
      state.invitations_modifiees = false;
      if (had_mutations) rewritten = runtime.save_state_file();
    }
    // Handed over once: they leave the file before the answer, so a later start does not bring
    // them again.
    if (rewritten) runtime.state_file_writer.wait_written(*rewritten);
    return Outcome::text(std::move(text));
  });
}

Outcome revoquer_session_wifi(WifiRuntime& runtime, const std::string& token) {
  return guarded([&] {
    std::lock_guard lock(runtime.mutex);
    runtime.load_state_file_once();
    lan::revoke_sessions_with_token(runtime.state, token);
    runtime.save_state_file();
    return Outcome::nothing();
  });
}

}  // namespace keldra_gymora
