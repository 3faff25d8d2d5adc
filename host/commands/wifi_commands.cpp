// The six Wi-Fi commands of the bridge over the process's one Wi-Fi runtime (host/lan/).

#include "commands/wifi_commands.hpp"

#include <cstdint>
#include <string>

#include "identity.hpp"
#include "lan/wifi_commands.hpp"
#include "lan/wifi_runtime.hpp"

namespace keldra_gymora {

void WifiRuntimeDeleter::operator()(WifiRuntime* runtime) const { delete runtime; }

// The state file lives in the program's own folder from the start: what it kept (changes not pulled
// yet, above all) is found before the window pushes its first snapshot.
WifiRuntimePtr make_wifi_runtime() {
  WifiRuntimePtr runtime(new WifiRuntime());
  runtime->state.identifiant_paquet = std::string(kIdentity.package_id);
  return runtime;
}

void register_wifi_commands(CommandTable& table, WifiRuntime& runtime) {
  table.add("demarrer_serveur_wifi", {"port", "snapshotJson"}, [&runtime](std::uint16_t port, const std::string& snapshot) {
    return demarrer_serveur_wifi(runtime, port, snapshot);
  });
  table.add("arreter_serveur_wifi", {}, [&runtime] { return arreter_serveur_wifi(runtime); });
  table.add("etat_serveur_wifi", {}, [&runtime] { return etat_serveur_wifi(runtime); });
  table.add("maj_snapshot_wifi", {"snapshotJson"},
            [&runtime](const std::string& snapshot) { return maj_snapshot_wifi(runtime, snapshot); });
  table.add("tirer_mutations_wifi", {}, [&runtime] { return tirer_mutations_wifi(runtime); });
  table.add("revoquer_session_wifi", {"token"},
            [&runtime](const std::string& token) { return revoquer_session_wifi(runtime, token); });
}

}  // namespace keldra_gymora
