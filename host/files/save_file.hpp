#pragma once
// enregistrer_fichier_local: writes a file produced by the page into the application's folder
// under the user's documents, and optionally opens it.

#include "commands/outcome.hpp"
#include "files/opener.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace keldra_gymora::files {

inline constexpr std::string_view kDefaultAppFolder = "KELDRA";
inline constexpr std::string_view kDefaultFileName = "document-keldra.pdf";

struct SaveRequest {
  std::string_view app_folder;
  std::string_view file_name;
  std::string_view content_base64;
  bool open_after = false;
};

// The folder the application folders live in: the documents folder, else local application data,
// else the temporary folder.
std::filesystem::path base_folder();

// Cleans both names, decodes the content (nothing is created when it is invalid), creates the
// application folder, writes the file as a whole under the first free name ("name", "name (2)"…),
// on the disk before it answers, and answers the full path of the file it wrote. A failure to open
// the file afterwards, even a thrown one, is not reported.
Outcome save_file(const SaveRequest& request, const std::filesystem::path& base, const Opener& open);

}  // namespace keldra_gymora::files
