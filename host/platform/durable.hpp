#pragma once
// Making a write survive a power cut: a file's bytes, or a folder's list of names (after a file was
// created or renamed in it), are pushed to the disk before the caller reports success.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace keldra_gymora::platform {

// Creates (or truncates) the file at `path` and writes `bytes` into it; the system's error text when
// it cannot.
std::optional<std::string> write_file(const std::filesystem::path& path, std::string_view bytes);

// Waits until what was written to the file or folder at `path` is on the disk; the system's error
// text when it cannot be.
std::optional<std::string> flush_to_disk(const std::filesystem::path& path);

// Renames `from` over `to` in one step (a reader sees the old file or the new one, never a mix) and
// waits until the rename itself is on the disk; the system's error text when it cannot be.
std::optional<std::string> replace_on_disk(const std::filesystem::path& from, const std::filesystem::path& to);

// What became of a rename that may not replace anything.
struct NewName {
  bool taken = false;                // a file or folder already had that name: nothing was renamed
  std::optional<std::string> error;  // the system's error text
};

// Gives `from` the name `to` in one step, unless the name is already taken (checked by the rename
// itself, so no other writer can slip in between), and waits until the rename is on the disk.
NewName rename_unless_taken(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace keldra_gymora::platform
