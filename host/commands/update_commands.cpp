// The update commands: the transfer and the checks run on the task pool, and whatever escapes them
// still ends as one French string.

#include "commands/update_commands.hpp"

#include "update/download_progress.hpp"
#include "platform/installer_format.hpp"
#include "shell/close_request.hpp"
#include "update/installer_download.hpp"
#include "update/manifest_fetch.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <optional>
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
      "telecharger_et_lancer_maj_exe", {"url", "nomFichier", "sha256Attendu", "tailleOctets"},
      // tailleOctets: the size the manifest announced, 0 when it announced none.
      [](const std::string& url, const std::string& name, const std::string& sha256, std::uint64_t size) {
        try {
          const auto announced = size > 0 ? std::optional<std::uint64_t>(size) : std::nullopt;
          auto outcome = update::download_and_start_installer(url, name, sha256, announced);
          if (outcome.ok() && platform::kInstallerReplacesRunningProgram) {
            application_close().close_at(CloseRequest::Clock::now() + kCloseAfterInstallerStarted);
          }
          return outcome;
        } catch (const std::exception& e) {
          return Outcome::failure("Tâche réseau interrompue : " + std::string(e.what()));
        }
      },
      Execution::task_pool);
  // Polled by the page about once a second while the download runs; octetsAnnonces 0: no size known.
  table.add("etat_telechargement_maj", {}, [] {
    const auto state = update::installer_download_progress().snapshot();
    const nlohmann::json out = {{"enCours", state.running},
                                {"octetsRecus", state.received},
                                {"octetsAnnonces", state.announced.value_or(0)}};
    return Outcome::text(out.dump());
  });
  // The download then answers with its cancel message once its partial file is gone.
  table.add("annuler_telechargement_maj", {}, [] {
    if (!update::installer_download_progress().cancel()) {
      return Outcome::failure("Aucun téléchargement de mise à jour en cours.");
    }
    return Outcome::nothing();
  });
}

void stop_updates_on_window_close() { update::installer_download_progress().stop_for_good(); }

}  // namespace keldra_gymora
