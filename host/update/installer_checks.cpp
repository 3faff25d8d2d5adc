/*
 * Pure checks on an installer, each independent of the others: tidying the expected digest,
 * building the file name, the byte ceiling, early and final header tests, and the digest
 * comparison. The download code calls them in the order data arrives. It runs the prefix test
 * while pieces come in, then the shape and digest tests once the file is complete.
 */
#include "update/installer_checks.hpp"

#include "files/name_cleaning.hpp"
#include "platform/installer_format.hpp"
#include "platform/platform.hpp"

#include <algorithm>

namespace keldra_gymora::update {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const auto tail = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (ascii_lower(tail[i]) != ascii_lower(suffix[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> normalised_digest(std::string_view expected) {
  const auto first = expected.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  // Keeps from the first to the last non-blank byte: "  AB\n" becomes "AB".
  const auto trimmed = expected.substr(first, expected.find_last_not_of(kBlanks) - first + 1);
  // Only the length is checked, not hex digits, so 64 arbitrary characters pass through.
  if (trimmed.size() != 64) return std::nullopt;
  std::string out(trimmed);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

std::string installer_file_name(std::string_view requested) {
  const std::string fallback = "keldra-update-setup" + std::string(platform::kInstallerExtension);
  std::string name = files::clean_name(requested, fallback);
  // The suffix test ignores ASCII case, so "SETUP.EXE" keeps its name when the extension is ".exe"
  // rather than gaining a second one.
  if (!ends_with_ignoring_case(name, platform::kInstallerExtension)) name += platform::kInstallerExtension;
  return name;
}

std::uint64_t installer_byte_limit(std::optional<std::uint64_t> announced_size) {
  if (!announced_size) return kUnannouncedInstallerLimit;
  // Adds 1 % rounded up: 1001 gives 1001 + 1100/100 = 1012, and 1 gives 2.
  return *announced_size + (*announced_size + 99) / 100;
}

bool starts_like_installer(std::string_view first_bytes) {
  const auto header = platform::kExecutableHeader;
  // Compares only the bytes both sides have, so an empty or partial header still passes. The
  // download can then judge the header piece by piece.
  const auto n = std::min(first_bytes.size(), header.size());
  return first_bytes.substr(0, n) == header.substr(0, n);
}

bool installer_shape_valid(std::uint64_t size, std::string_view first_bytes) {
  // Unlike starts_like_installer, this needs the whole header and at least kMinInstallerBytes
  // bytes.
  return size >= kMinInstallerBytes && first_bytes.starts_with(platform::kExecutableHeader);
}

bool installer_digest_matches(std::string_view computed_digest, std::string_view expected_digest) {
  return platform::constant_time_equal(computed_digest, expected_digest);
}

}  // namespace keldra_gymora::update
