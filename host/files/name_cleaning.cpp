/*
 * Turns a name from outside into one path component. clean_name maps each byte of an accepted
 * ASCII character to itself and each other character to a single "_", using utf8_length to skip
 * all the bytes of one multi-byte character. It then trims blanks and dots, returns the fallback
 * for an empty result or one holding "..", puts "_" before a device name, and finally calls
 * shortened, which trims again after cutting.
 */
#include "files/name_cleaning.hpp"

#include <utility>

namespace keldra_gymora::files {
namespace {

bool kept(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

// Length in bytes of the UTF-8 character starting with `lead`; a stray byte counts as one character.
std::size_t utf8_length(std::string_view s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  // Bytes 0x80 to 0xBF are continuation bytes and 0xF8 and above start no valid sequence, so both
  // count as a lone byte; "\xff\xfe" gives two "_".
  const std::size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
  // A sequence cut off by the end of the string, or one with a byte that is not a continuation
  // byte, is also one stray byte.
  if (at + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

std::string trimmed(const std::string& s, char c) {
  const auto first = s.find_first_not_of(c);
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(c) - first + 1);
}

// Blanks and dots are trimmed until neither end has one, so that a name made only of dots and
// blanks (". . .") falls back too instead of leaving " . ".
std::string trimmed_blanks_and_dots(std::string s) {
  for (std::string before; before != s;) {
    before = s;
    s = trimmed(s, ' ');
    s = trimmed(s, '.');
  }
  return s;
}

bool is_device_name(const std::string& name) {
  std::string stem = name.substr(0, name.find('.'));
  // When the stem is all blanks, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole
  // stem is erased.
  stem.erase(stem.find_last_not_of(' ') + 1);
  for (char& c : stem) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

std::string shortened(const std::string& name) {
  if (name.size() <= kMaxNameLength) return name;
  const auto dot = name.rfind('.');
  const std::string extension =
      dot != std::string::npos && name.size() - dot - 1 <= kMaxExtensionLength ? name.substr(dot) : "";
  // For 200 "a" plus ".pdf", the extension is 4 bytes, so 116 "a" are kept and the result is 120
  // bytes long.
  return trimmed_blanks_and_dots(name.substr(0, kMaxNameLength - extension.size())) + extension;
}

}  // namespace

std::string clean_name(std::string_view name, std::string_view fallback) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (kept(c)) {
      out.push_back(static_cast<char>(c));
      ++i;
    } else {
      out.push_back('_');
      i += utf8_length(name, i);
    }
  }
  out = trimmed_blanks_and_dots(std::move(out));
  if (out.empty() || out.find("..") != std::string::npos) return std::string(fallback);
  return shortened(is_device_name(out) ? "_" + out : out);
}

}  // namespace keldra_gymora::files
