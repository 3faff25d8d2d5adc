#include "update/installer_download.hpp"

#include "platform/https.hpp"
#include "platform/installer_format.hpp"
#include "platform/platform.hpp"
#include "update/destinations.hpp"
#include "update/installer_checks.hpp"
#include "update/transfer_settings.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace keldra_gymora::update {
namespace {

constexpr std::string_view kRefused = "Destination de téléchargement non autorisée (UNI-33).";
constexpr std::string_view kBadDigest = "Empreinte SHA-256 attendue invalide.";
constexpr std::string_view kInterrupted = "Téléchargement interrompu. Appuyez sur Réessayer.";
constexpr std::string_view kInvalid = "Installeur invalide supprimé automatiquement. Vos données sont intactes.";
constexpr std::string_view kMismatch =
    "Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.";
constexpr std::string_view kStartedAfterKind =
    " vérifié (SHA-256 conforme) et lancé. Vos données restent intactes sur cet appareil.";

std::optional<std::filesystem::path> update_folder() {
  const auto base = platform::local_data_folder();
  const auto folder = (base ? *base : platform::temp_folder()) / "KELDRA" / "updates";
  if (!platform::make_private_folder(folder)) return std::nullopt;
  return folder;
}

Outcome rejected(const std::filesystem::path& file, std::string_view message) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return Outcome::failure(std::string(message));
}

}  // namespace

Outcome download_and_start_installer(std::string_view url, std::string_view file_name,
                                     std::string_view expected_sha256) {
  if (!download_destination_allowed(url)) return Outcome::failure(std::string(kRefused));
  const auto expected = normalised_digest(expected_sha256);
  if (!expected) return Outcome::failure(std::string(kBadDigest));

  errno = 0;
  const auto folder = update_folder();
  if (!folder) {
    return Outcome::failure("Dossier updates inaccessible : " + std::string(std::strerror(errno != 0 ? errno : ENOTDIR)));
  }
  const auto target = *folder / installer_file_name(file_name);

  const auto response = platform::https_get({.url = std::string(url),
                                             .time_limit = kDownloadTimeLimit,
                                             .user_agent = std::string(kUserAgent),
                                             .headers = {},
                                             .save_to = target,
                                             .fail_on_http_error = true});
  if (response.start_error) return Outcome::failure("Téléchargement impossible : " + *response.start_error);
  // Redirects are followed: the address that finally answered must still be the maker's.
  if (!download_destination_allowed(response.final_url)) return rejected(target, kRefused);
  if (response.transfer_error) return rejected(target, kInterrupted);

  std::ifstream in(target, std::ios::binary);
  if (!in) return rejected(target, "Lecture du fichier impossible : " + std::string(std::strerror(errno)));
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return rejected(target, "Lecture du fichier impossible : " + std::string(std::strerror(errno)));
  in.close();

  if (!installer_shape_valid(bytes)) return rejected(target, kInvalid);
  if (!installer_digest_matches(bytes, *expected)) return rejected(target, kMismatch);

  std::error_code ec;
  std::filesystem::permissions(target, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add, ec);
  if (auto error = platform::start_detached({target.string()})) {
    return Outcome::failure("Ouverture de l'installeur impossible : " + *error);
  }
  const nlohmann::json out = {
      {"ok", true}, {"path", target.string()}, {"sha256", *expected}, {"message", "Installeur " + std::string(platform::kInstallerKind) + std::string(kStartedAfterKind)}};
  return Outcome::text(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace keldra_gymora::update
