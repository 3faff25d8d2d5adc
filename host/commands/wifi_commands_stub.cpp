// The Wi-Fi commands with their argument lists; until the server is part of this version, each
// call is refused once its arguments have been checked, and the runtime record holds nothing.

#include "commands/wifi_commands.hpp"

#include <cstdint>
#include <string>

namespace keldra_gymora {

struct WifiRuntime {};

void WifiRuntimeDeleter::operator()(WifiRuntime* runtime) const { delete runtime; }

WifiRuntimePtr make_wifi_runtime() { return WifiRuntimePtr(new WifiRuntime()); }

namespace {

Outcome not_available() { return Outcome::failure("Fonction Wi-Fi pas encore disponible dans cette version."); }

}  // namespace

void register_wifi_commands(CommandTable& table, WifiRuntime&) {
  table.add("demarrer_serveur_wifi", {"port", "snapshotJson"},
            [](std::uint16_t, const std::string&) { return not_available(); });
  table.add("arreter_serveur_wifi", {}, [] { return not_available(); });
  table.add("etat_serveur_wifi", {}, [] { return not_available(); });
  table.add("maj_snapshot_wifi", {"snapshotJson"}, [](const std::string&) { return not_available(); });
  table.add("tirer_mutations_wifi", {}, [] { return not_available(); });
  table.add("revoquer_session_wifi", {"token"}, [](const std::string&) { return not_available(); });
}

}  // namespace keldra_gymora
