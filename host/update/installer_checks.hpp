#pragma once
// The checks an installer passes before it may run: the digest announced, its name on disk, its
// size and first bytes, and its digest.

#include <cstdint>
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

// The most bytes a download may bring: the size the manifest announced and 1 % more, or a ceiling
// for an installer when none was announced.
inline constexpr std::uint64_t kUnannouncedInstallerLimit = 500ull * 1024 * 1024;
std::uint64_t installer_byte_limit(std::optional<std::uint64_t> announced_size);

// The first bytes received are (or begin) the executable header of this build.
bool starts_like_installer(std::string_view first_bytes);

// A whole file of `size` bytes that is long enough and starts with the executable header.
bool installer_shape_valid(std::uint64_t size, std::string_view first_bytes);

// A computed digest against the expected one, compared over the whole length.
bool installer_digest_matches(std::string_view computed_digest, std::string_view expected_digest);

}  // namespace keldra_gymora::update
