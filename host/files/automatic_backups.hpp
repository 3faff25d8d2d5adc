#pragma once
// The folder of automatic backups: "Sauvegardes" inside the application's folder under the user's
// documents. The page writes backups there without asking the user, and later removes the oldest,
// so these commands reach that one folder only, and only files named as an automatic backup is.

#include "commands/outcome.hpp"

#include <filesystem>
#include <string_view>

namespace keldra_gymora::files {

inline constexpr std::string_view kBackupAppFolder = "KELDRA Gymora";
inline constexpr std::string_view kBackupSubfolder = "Sauvegardes";

std::filesystem::path automatic_backup_folder(const std::filesystem::path& base);

// "fit-sauvegarde-auto-{1 to 15 digits}.keldra.json", exactly: no folder part, no other file.
bool is_automatic_backup_name(std::string_view name);

// Writes the backup's text under its name, as a whole and on the disk before it answers; an existing
// file is never replaced. Answers the full path.
Outcome write_automatic_backup(const std::filesystem::path& base, std::string_view file_name, std::string_view content);

// The names of the automatic backups in the folder, as a JSON array sorted by name; an absent
// folder holds none. Other files, folders and links are left out.
Outcome list_automatic_backups(const std::filesystem::path& base);

// Removes one automatic backup. Any other name, a link or a folder is refused and nothing is
// touched; a backup already gone is not an error.
Outcome delete_automatic_backup(const std::filesystem::path& base, std::string_view file_name);

}  // namespace keldra_gymora::files
