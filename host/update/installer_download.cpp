/*
 * Serves one update command in a fixed order. It checks the URL and digest first, then claims the
 * shared progress, then opens the file and streams the body through InstallerReception. It then
 * checks shape and digest, marks the file verified and starts it. RunningDownload and PartialFile
 * are guard objects, so every early return both ends the progress run and deletes an unverified
 * file.
 */
#include "update/installer_download.hpp"

#include "platform/error_text.hpp"
#include "platform/https.hpp"
#include "platform/installer_format.hpp"
#include "platform/platform.hpp"
#include "update/destinations.hpp"
#include "update/download_progress.hpp"
#include "update/installer_checks.hpp"
#include "update/installer_reception.hpp"
#include "update/transfer_settings.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace keldra_gymora::update {
namespace {

constexpr std::string_view kRefused = "Destination de téléchargement non autorisée (UNI-33).";
constexpr std::string_view kBadDigest = "Empreinte SHA-256 attendue invalide.";
constexpr std::string_view kInterrupted = "Téléchargement interrompu. Appuyez sur Réessayer.";
constexpr std::string_view kInvalid = "Installeur invalide supprimé automatiquement. Vos données sont intactes.";
constexpr std::string_view kMismatch =
    "Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes.";
constexpr std::string_view kTooLarge =
    "Installeur plus volumineux qu'annoncé : téléchargement arrêté et fichier supprimé. Vos données sont intactes.";
constexpr std::string_view kCancelled = "Téléchargement annulé : fichier partiel supprimé. Vos données sont intactes.";
constexpr std::string_view kAlreadyRunning = "Un téléchargement de mise à jour est déjà en cours.";
constexpr std::string_view kClosing = "Fermeture de l'application : téléchargement de mise à jour abandonné.";
constexpr std::string_view kStartedAfterKind =
    " vérifié (SHA-256 conforme) et lancé. Vos données restent intactes sur cet appareil.";

std::optional<std::filesystem::path> update_folder() {
  const auto base = platform::local_data_folder();
  // Without a local data folder the update folder goes under the temporary folder instead.
  const auto folder = (base ? *base : platform::temp_folder()) / "KELDRA" / "updates";
  if (!platform::make_private_folder(folder)) return std::nullopt;
  return folder;
}

// The file being downloaded goes away on every way out (a refusal, a failed transfer, an exception)
// unless it was verified.
class PartialFile {
 public:
  explicit PartialFile(std::filesystem::path path) : path_(std::move(path)) {}
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;
  // A removal error is swallowed, since a destructor has no way to report it.
  ~PartialFile() {
    if (verified_) return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  void verified() { verified_ = true; }

 private:
  std::filesystem::path path_;
  bool verified_ = false;
};

// The download counts as running from its first check to its end, whatever the way out.
class RunningDownload {
 public:
  explicit RunningDownload(DownloadProgress& progress) : progress_(progress) {}
  RunningDownload(const RunningDownload&) = delete;
  RunningDownload& operator=(const RunningDownload&) = delete;
  // Runs on every return once begin succeeded, so a failed download never leaves the slot marked
  // running.
  ~RunningDownload() { progress_.end(); }

 private:
  DownloadProgress& progress_;
};

// A write failure shares the generic interrupted message with any unexpected value.
std::string_view refusal_message(InstallerReception::Refusal refusal) {
  switch (refusal) {
    case InstallerReception::Refusal::not_an_installer: return kInvalid;
    case InstallerReception::Refusal::too_large: return kTooLarge;
    case InstallerReception::Refusal::stopped: return kCancelled;
    case InstallerReception::Refusal::write_failed:
    case InstallerReception::Refusal::none: break;
  }
  return kInterrupted;
}

}  // namespace

Outcome download_and_start_installer(std::string_view url, std::string_view file_name, std::string_view expected_sha256,
                                     std::optional<std::uint64_t> announced_size) {
  // The URL and digest are checked before begin, so a refused request never occupies the single
  // download slot.
  if (!download_destination_allowed(url)) return Outcome::failure(std::string(kRefused));
  const auto expected = normalised_digest(expected_sha256);
  if (!expected) return Outcome::failure(std::string(kBadDigest));
  auto& progress = installer_download_progress();
  switch (progress.begin(announced_size)) {
    case DownloadProgress::Start::already_running: return Outcome::failure(std::string(kAlreadyRunning));
    case DownloadProgress::Start::closing: return Outcome::failure(std::string(kClosing));
    case DownloadProgress::Start::started: break;
  }
  // Declared before PartialFile, so it is destroyed after it: the run still shows as running until
  // the partial file is removed.
  const RunningDownload running(progress);

  // errno is cleared so that any value it holds after update_folder comes from this step.
  errno = 0;
  const auto folder = update_folder();
  if (!folder) {
    return Outcome::failure("Dossier updates inaccessible : " + platform::last_error_text());
  }
  const auto target = *folder / installer_file_name(file_name);

  // Declared before the stream: the file is closed before it is deleted.
  PartialFile partial(target);
  // trunc replaces a leftover file of the same name instead of appending to it.
  std::ofstream file(target, std::ios::binary | std::ios::trunc);
  if (!file) return Outcome::failure("Téléchargement impossible : " + platform::last_error_text());
  // The ceiling is the announced size plus 1 %, or the fixed ceiling when none was announced.
  InstallerReception reception(file, installer_byte_limit(announced_size), progress);

  // Body pieces go straight to the reception, whose false return stops the transfer. No body_limit
  // is set here because the reception applies the byte ceiling itself. Redirects must stay on the
  // maker's site, and the progress stop flag is polled during the transfer.
  const auto response = platform::https_get({.url = std::string(url),
                                             .time_limit = kDownloadTimeLimit,
                                             .user_agent = std::string(kUserAgent),
                                             .headers = {},
                                             .receive = [&](std::string_view piece) { return reception.receive(piece); },
                                             .fail_on_http_error = true,
                                             .body_limit = std::nullopt,
                                             .redirect_allowed = download_destination_allowed,
                                             .max_redirects = kMaxRedirects,
                                             .stop_asked = [&] { return progress.stop_asked(); }});
  if (response.start_error) return Outcome::failure("Téléchargement impossible : " + *response.start_error);
  if (response.refused_redirect) return Outcome::failure(std::string(kRefused));
  // A reception refusal is reported before the transfer error it causes, so the message names the
  // real reason.
  if (reception.refusal() != InstallerReception::Refusal::none) {
    return Outcome::failure(std::string(refusal_message(reception.refusal())));
  }
  // Checked before transfer_error, so a transfer the stop ended reads as a cancel rather than an
  // interruption.
  if (progress.stop_asked()) return Outcome::failure(std::string(kCancelled));
  if (response.transfer_error) return Outcome::failure(std::string(kInterrupted));
  // Closing flushes buffered bytes; a failure there shows only on the stream state checked next.
  file.close();
  if (!file) return Outcome::failure(std::string(kInterrupted));

  // The prefix test during reception accepts a short body, so size and full header are checked
  // here on the whole file.
  if (!reception.shape_valid()) return Outcome::failure(std::string(kInvalid));
  // Both sides are lower-case: finish_digest produces lower-case hex and normalised_digest lowered
  // the expected value.
  if (!installer_digest_matches(reception.finish_digest(), *expected)) return Outcome::failure(std::string(kMismatch));
  // A cancel or a closed window that came during the checks: nothing may start now.
  if (progress.stop_asked()) return Outcome::failure(std::string(kCancelled));
  // From here the file is kept on disk even if starting it fails below.
  partial.verified();

  std::error_code ec;
  // Any error from adding the owner execute bit stays in ec unchecked; whether the run succeeds
  // rests on start_installer's result.
  std::filesystem::permissions(target, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add, ec);
  if (auto error = platform::start_installer(target)) {
    return Outcome::failure("Ouverture de l'installeur impossible : " + *error);
  }
  const nlohmann::json out = {
      {"ok", true}, {"path", target.string()}, {"sha256", *expected}, {"message", "Installeur " + std::string(platform::kInstallerKind) + std::string(kStartedAfterKind)}};
  // The replace handler substitutes invalid UTF-8 in the path instead of throwing while
  // serialising.
  return Outcome::text(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace keldra_gymora::update
