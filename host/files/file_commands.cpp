/*
 * Binds the file, link and backup commands to their argument names. The files functions take the
 * base folder and the opener as parameters; these lambdas supply base_folder() and the platform's
 * default-program opener on each call.
 */
#include "files/file_commands.hpp"

#include "files/automatic_backups.hpp"
#include "files/external_link.hpp"
#include "files/save_file.hpp"
#include "platform/platform.hpp"

namespace keldra_gymora::files {

void register_file_commands(CommandTable& table) {
  table.add("enregistrer_fichier_local", {"dossierApp", "nomFichier", "contenuBase64", "ouvrirApres"},
            [](const std::string& app_folder, const std::string& file_name, const std::string& content,
               bool open_after) {
              // The four arguments are grouped into save_file's request in order: app folder, file
              // name, Base64 content, open-after.
              return save_file({app_folder, file_name, content, open_after}, base_folder(),
                               platform::open_with_default_program);
            });
  table.add("ouvrir_url_externe", {"url"}, [](const std::string& url) {
    return open_external_link(url, platform::open_with_default_program);
  });
  table.add("enregistrer_sauvegarde_auto", {"nomFichier", "contenu"},
            [](const std::string& file_name, const std::string& content) {
              return write_automatic_backup(base_folder(), file_name, content);
            });
  // Listing takes no argument and always reads the backup folder under the current base.
  table.add("lister_sauvegardes_auto", {}, [] { return list_automatic_backups(base_folder()); });
  table.add("supprimer_sauvegarde_auto", {"nomFichier"},
            [](const std::string& file_name) { return delete_automatic_backup(base_folder(), file_name); });
}

}  // namespace keldra_gymora::files
