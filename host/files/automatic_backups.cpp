/*
 * Keeps the page's automatic backups inside one folder under a base path. Writing and deleting
 * first check the file name against the exact backup pattern, and all three operations refuse or
 * skip a backup folder that is a symbolic link. Writing goes through a randomly named partial file
 * that is flushed and then renamed without replacing. Listing keeps only plain files with a backup
 * name, and deleting removes only such a file and treats an absent one as done.
 */
#include "files/automatic_backups.hpp"

#include "platform/durable.hpp"
#include "platform/error_text.hpp"
#include "platform/platform.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <system_error>
#include <vector>

namespace keldra_gymora::files {
namespace {

constexpr std::string_view kNamePrefix = "fit-sauvegarde-auto-";
constexpr std::string_view kNameSuffix = ".keldra.json";
constexpr std::size_t kMaxDigits = 15;

const std::string kRefusedName = "Nom de sauvegarde automatique refusé.";

// A link in place of the folder could lead the deletions elsewhere: such a folder is not used.
bool folder_is_link(const std::filesystem::path& folder) {
  std::error_code ec;
  // The error_code overload answers false on error, so an absent folder counts as not a link.
  return std::filesystem::is_symlink(folder, ec);
}

bool is_plain_file(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a regular file reports symlink and is
  // rejected.
  return std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular;
}

}  // namespace

std::filesystem::path automatic_backup_folder(const std::filesystem::path& base) {
  return base / std::string(kBackupAppFolder) / std::string(kBackupSubfolder);
}

bool is_automatic_backup_name(std::string_view name) {
  if (!name.starts_with(kNamePrefix) || !name.ends_with(kNameSuffix)) return false;
  // Rejects an empty digit run, which all_of alone would accept, as in
  // "fit-sauvegarde-auto-.keldra.json".
  if (name.size() <= kNamePrefix.size() + kNameSuffix.size()) return false;
  const std::string_view digits = name.substr(kNamePrefix.size(), name.size() - kNamePrefix.size() - kNameSuffix.size());
  // Only ASCII digits may sit between prefix and suffix, so no separator or ".." can enter, and
  // the name stays one entry inside the folder.
  return digits.size() <= kMaxDigits && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Outcome write_automatic_backup(const std::filesystem::path& base, std::string_view file_name, std::string_view content) {
  if (!is_automatic_backup_name(file_name)) return Outcome::failure(kRefusedName);
  const std::filesystem::path folder = automatic_backup_folder(base);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Outcome::failure("Création dossier impossible : " + platform::error_text(ec));
  if (folder_is_link(folder)) return Outcome::failure("Création dossier impossible : le dossier des sauvegardes est un lien");

  // Written beside its name and pushed to the disk, then renamed without replacing: a backup cut by
  // a full disk or a power cut never takes the name of a complete one.
  std::array<std::uint8_t, 6> nonce{};
  // The random part keeps separate writes from sharing a partial file. The ".keldra-" start never
  // matches the backup prefix, so a leftover partial file is never listed.
  platform::random_bytes(nonce);
  const std::filesystem::path partial = folder / (".keldra-" + platform::to_hex(nonce) + ".tmp");
  // Each failure after the partial file may exist deletes it, ignoring any error from that
  // removal.
  const auto failure = [&partial](const std::string& error) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return Outcome::failure("Écriture fichier impossible : " + error);
  };
  if (auto error = platform::write_file(partial, content)) return failure(*error);
  if (auto error = platform::flush_to_disk(partial)) return failure(*error);
  const std::filesystem::path target = folder / std::string(file_name);
  // When the name is already taken, the partial file is deleted and the call fails, leaving the
  // existing backup untouched.
  const platform::NewName renamed = platform::rename_unless_taken(partial, target);
  if (renamed.error) return failure(*renamed.error);
  if (renamed.taken) return failure("une sauvegarde de ce nom existe déjà");
  return Outcome::text(target.string());
}

Outcome list_automatic_backups(const std::filesystem::path& base) {
  const std::filesystem::path folder = automatic_backup_folder(base);
  std::vector<std::string> names;
  std::error_code ec;
  // A link or an absent folder gives an empty list; only a folder that exists but cannot be opened
  // is an error.
  if (!folder_is_link(folder) && std::filesystem::is_directory(folder, ec)) {
    std::filesystem::directory_iterator entries(folder, ec);
    if (ec) return Outcome::failure("Lecture du dossier des sauvegardes impossible : " + platform::error_text(ec));
    for (const auto& entry : entries) {
      const std::string name = entry.path().filename().string();
      if (is_automatic_backup_name(name) && is_plain_file(entry.path())) names.push_back(name);
    }
  }
  // Sorted as strings, not numbers: "fit-sauvegarde-auto-10…" comes before
  // "fit-sauvegarde-auto-9…" because '1' < '9'.
  std::sort(names.begin(), names.end());
  return Outcome::text(nlohmann::json(names).dump());
}

Outcome delete_automatic_backup(const std::filesystem::path& base, std::string_view file_name) {
  if (!is_automatic_backup_name(file_name)) return Outcome::failure(kRefusedName);
  const std::filesystem::path folder = automatic_backup_folder(base);
  if (folder_is_link(folder)) return Outcome::failure(kRefusedName);
  const std::filesystem::path target = folder / std::string(file_name);
  std::error_code ec;
  const auto type = std::filesystem::symlink_status(target, ec).type();
  // A backup already gone answers success with no value, so a repeated delete is harmless.
  if (type == std::filesystem::file_type::not_found) return Outcome::nothing();
  if (type != std::filesystem::file_type::regular) return Outcome::failure(kRefusedName);
  // remove answers false without an error when the file vanished after the check; only an error
  // code set counts as a failure.
  if (!std::filesystem::remove(target, ec) && ec) {
    return Outcome::failure("Suppression de la sauvegarde impossible : " + platform::error_text(ec));
  }
  return Outcome::nothing();
}

}  // namespace keldra_gymora::files
