#pragma once
// The checks an installer passes before it may run: the digest announced, its name on disk, its
// size and first bytes, and its digest.

#include <optional>
#include <string>
#include <string_view>

namespace keldra_gymora::update {

inline constexpr std::size_t kMinInstallerBytes = 1024;

// The expected digest trimmed and lower-cased; nothing unless it is then 64 characters long.
// A 64-character value that is not hexadecimal is kept: it simply never matches.
std::optional<std::string> normalised_digest(std::string_view expected);

// The installer's file name in the update folder: one safe path component ending with the
// installer extension of this build (the default name when nothing usable is left).
std::string installer_file_name(std::string_view requested);

// Long enough and starting with the executable header of this build.
bool installer_shape_valid(std::string_view bytes);

// The file's SHA-256 against the expected one, compared over the whole length.
bool installer_digest_matches(std::string_view bytes, std::string_view expected_digest);

}  // namespace keldra_gymora::update
