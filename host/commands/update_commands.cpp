// The update commands: the transfer and the checks run on the task pool, and whatever escapes them
// still ends as one French string.

#include "commands/update_commands.hpp"

#include "update/installer_download.hpp"
#include "update/manifest_fetch.hpp"

#include <exception>
#include <string>

namespace keldra_gymora {

void register_update_commands(CommandTable& table) {
  table.add(
      "verifier_manifeste_maj_http", {"url"},
      [](const std::string& url) {
        try {
          return update::fetch_manifest(url);
        } catch (const std::exception& e) {
          return Outcome::failure("Tâche interrompue : " + std::string(e.what()));
        }
      },
      Execution::task_pool);
  table.add(
      "telecharger_et_lancer_maj_exe", {"url", "nomFichier", "sha256Attendu"},
      [](const std::string& url, const std::string& name, const std::string& sha256) {
        try {
          return update::download_and_start_installer(url, name, sha256);
        } catch (const std::exception& e) {
          return Outcome::failure("Tâche réseau interrompue : " + std::string(e.what()));
        }
      },
      Execution::task_pool);
}

}  // namespace keldra_gymora
