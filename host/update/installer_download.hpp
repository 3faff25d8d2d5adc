#pragma once
// Downloads an installer from the maker's site into the update folder, checks it and starts it.
// No failed check leaves the file behind.

#include "commands/outcome.hpp"

#include <string_view>

namespace keldra_gymora::update {

// The JSON text {"ok": true, "path", "sha256", "message"} once the verified installer is started;
// otherwise the French message of the first check that failed.
Outcome download_and_start_installer(std::string_view url, std::string_view file_name, std::string_view expected_sha256);

}  // namespace keldra_gymora::update
