#pragma once
// Downloads an installer from the maker's site into the update folder, checks it and starts it.
// No failed check leaves the file behind.

#include "commands/outcome.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace keldra_gymora::update {

// The JSON text {"ok": true, "path", "sha256", "message"} once the verified installer is started;
// otherwise the French message of the first check that failed. The download stops past the size
// the manifest announced (1 % more allowed), or past a fixed ceiling when it announced none.
Outcome download_and_start_installer(std::string_view url, std::string_view file_name, std::string_view expected_sha256,
                                     std::optional<std::uint64_t> announced_size);

}  // namespace keldra_gymora::update
