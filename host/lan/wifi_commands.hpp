#pragma once
// The six host commands of Wi-Fi sharing.

#include <cstdint>
#include <string>

#include "commands/outcome.hpp"
#include "lan/wifi_runtime.hpp"

namespace keldra_gymora {

// Applies the snapshot (when it is JSON) and the state file, then starts the server on exactly
// `port` (0: the port it served on last, else 47820); the status record, or the error of the port
// opening.
Outcome demarrer_serveur_wifi(WifiRuntime& runtime, std::uint16_t port, const std::string& snapshotJson);

// Stops accepting connections; never fails, returns nothing.
Outcome arreter_serveur_wifi(WifiRuntime& runtime);

// The status record (before any start, with the port the start will take); never fails.
Outcome etat_serveur_wifi(WifiRuntime& runtime);

// {"ok":true,"revision":n}, or "Snapshot JSON invalide : " and the parser's message.
Outcome maj_snapshot_wifi(WifiRuntime& runtime, const std::string& snapshotJson);

// Takes the queued mutations (those kept in the state file too, also before any start) and the
// accounts and invitations the server changed.
Outcome tirer_mutations_wifi(WifiRuntime& runtime);

// Revokes every session with this token; never fails, returns nothing.
Outcome revoquer_session_wifi(WifiRuntime& runtime, const std::string& token);

}  // namespace keldra_gymora
