#include "files/file_commands.hpp"

#include "files/external_link.hpp"
#include "files/save_file.hpp"
#include "platform/platform.hpp"

namespace keldra_gymora::files {

void register_file_commands(CommandTable& table) {
  table.add("enregistrer_fichier_local", {"dossierApp", "nomFichier", "contenuBase64", "ouvrirApres"},
            [](const std::string& app_folder, const std::string& file_name, const std::string& content,
               bool open_after) {
              return save_file({app_folder, file_name, content, open_after}, base_folder(),
                               platform::open_with_default_program);
            });
  table.add("ouvrir_url_externe", {"url"}, [](const std::string& url) {
    return open_external_link(url, platform::open_with_default_program);
  });
}

}  // namespace keldra_gymora::files
