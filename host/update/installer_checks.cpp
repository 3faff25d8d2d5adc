#include "update/installer_checks.hpp"

#include "files/name_cleaning.hpp"
#include "platform/installer_format.hpp"
#include "platform/platform.hpp"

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
  const auto trimmed = expected.substr(first, expected.find_last_not_of(kBlanks) - first + 1);
  if (trimmed.size() != 64) return std::nullopt;
  std::string out(trimmed);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

std::string installer_file_name(std::string_view requested) {
  const std::string fallback = "keldra-update-setup" + std::string(platform::kInstallerExtension);
  std::string name = files::clean_name(requested, fallback);
  if (!ends_with_ignoring_case(name, platform::kInstallerExtension)) name += platform::kInstallerExtension;
  return name;
}

bool installer_shape_valid(std::string_view bytes) {
  return bytes.size() >= kMinInstallerBytes && bytes.starts_with(platform::kExecutableHeader);
}

bool installer_digest_matches(std::string_view bytes, std::string_view expected_digest) {
  return platform::constant_time_equal(platform::sha256_hex(bytes), expected_digest);
}

}  // namespace keldra_gymora::update
