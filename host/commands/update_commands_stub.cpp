// The update commands with their argument lists; until native updates are part of this version,
// each call is refused once its arguments have been checked.

#include "commands/update_commands.hpp"

#include <string>

namespace keldra_gymora {
namespace {

Outcome not_available() { return Outcome::failure("Mise à jour native pas encore disponible dans cette version."); }

}  // namespace

void register_update_commands(CommandTable& table) {
  table.add("verifier_manifeste_maj_http", {"url"}, [](const std::string&) { return not_available(); },
            Execution::task_pool);
  table.add("telecharger_et_lancer_maj_exe", {"url", "nomFichier", "sha256Attendu"},
            [](const std::string&, const std::string&, const std::string&) { return not_available(); },
            Execution::task_pool);
}

}  // namespace keldra_gymora
