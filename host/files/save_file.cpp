#include "files/save_file.hpp"

#include "files/base64.hpp"
#include "files/name_cleaning.hpp"
#include "files/numbered_name.hpp"
#include "platform/durable.hpp"
#include "platform/error_text.hpp"
#include "platform/platform.hpp"

#include <array>
#include <string>
#include <system_error>

namespace keldra_gymora::files {
namespace {

// Past this many files of one name something is amiss (or the folder is a dumping ground): the save
// stops rather than trying names without end.
constexpr unsigned kMaxCopies = 1000;

// A name of its own in the target folder, so that two writers never share a temporary file.
std::filesystem::path temporary_beside(const std::filesystem::path& folder) {
  std::array<std::uint8_t, 6> nonce{};
  platform::random_bytes(nonce);
  return folder / (".keldra-" + platform::to_hex(nonce) + ".tmp");
}

// The save is already complete: an opener that cannot start, or throws, changes nothing.
void open_quietly(const Opener& open, const std::string& target) {
  try {
    open(target);
  } catch (...) {
  }
}

}  // namespace

std::filesystem::path base_folder() {
  if (auto documents = platform::documents_folder()) return *documents;
  if (auto local = platform::local_data_folder()) return *local;
  return platform::temp_folder();
}

Outcome save_file(const SaveRequest& request, const std::filesystem::path& base, const Opener& open) {
  const std::string folder_name = clean_name(request.app_folder, kDefaultAppFolder);
  const std::string file_name = clean_name(request.file_name, kDefaultFileName);
  const auto bytes = decode_base64(request.content_base64);
  if (!bytes) return Outcome::failure(std::string(kInvalidBase64));

  const std::filesystem::path folder = base / folder_name;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return Outcome::failure("Création dossier impossible : " + platform::error_text(ec));

  // The file is written beside its final name and pushed to the disk, then renamed to the first free
  // name among "name", "name (2)", "name (3)"…, and the rename is pushed to the disk in turn: an
  // earlier file is never replaced, a failed write (full disk, removed medium) never leaves a
  // truncated copy under the final name, and a file reported as saved survives a power cut. Whatever
  // fails, the temporary file goes.
  const std::filesystem::path partial = temporary_beside(folder);
  const auto failure = [&partial](const std::string& error) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return Outcome::failure("Écriture fichier impossible : " + error);
  };
  if (auto error = platform::write_file(partial, *bytes)) return failure(*error);
  if (auto error = platform::flush_to_disk(partial)) return failure(*error);

  for (unsigned copy = 1; copy <= kMaxCopies; ++copy) {
    const std::filesystem::path target = folder / numbered_name(file_name, copy);
    const platform::NewName renamed = platform::rename_unless_taken(partial, target);
    if (renamed.error) return failure(*renamed.error);
    if (renamed.taken) continue;
    if (request.open_after) open_quietly(open, target.string());
    return Outcome::text(target.string());
  }
  return failure("déjà " + std::to_string(kMaxCopies) + " fichiers de ce nom dans le dossier");
}

}  // namespace keldra_gymora::files
