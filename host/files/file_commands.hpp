#pragma once

#include "commands/command_table.hpp"

namespace keldra_gymora::files {

// Registers enregistrer_fichier_local and ouvrir_url_externe over the desktop's default programs, and
// the commands of the automatic backups' folder.
void register_file_commands(CommandTable& table);

}  // namespace keldra_gymora::files
