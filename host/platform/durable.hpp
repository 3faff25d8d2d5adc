#pragma once
// Making a write survive a power cut: a file's bytes, or a folder's list of names (after a file was
// created or renamed in it), are pushed to the disk before the caller reports success.

#include <filesystem>
#include <optional>
#include <string>

namespace keldra_gymora::platform {

// Waits until what was written to the file or folder at `path` is on the disk; the system's error
// text when it cannot be.
std::optional<std::string> flush_to_disk(const std::filesystem::path& path);

}  // namespace keldra_gymora::platform
