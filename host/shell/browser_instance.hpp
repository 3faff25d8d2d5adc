#pragma once
// One running instance per user: the instance token file, and another start asking the running
// instance for one more window. The file lies in the private data folder, which only its owner can
// read, so a request carrying its token comes from the same user.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace keldra_gymora {

std::filesystem::path instance_token_file(const std::filesystem::path& data_folder);

// Replaces the file's content with `token`, readable by its owner alone; false when it cannot.
bool write_instance_token(const std::filesystem::path& file, const std::string& token);

std::optional<std::string> read_instance_token(const std::filesystem::path& file);

// Asks whatever listens on 127.0.0.1:`port` to open a window, proving the same user with `token`;
// true when the running application did.
bool ask_running_instance(std::uint16_t port, const std::string& token);

}  // namespace keldra_gymora
