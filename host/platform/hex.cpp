/*
 * Lower-case hexadecimal of a byte sequence, high half first; {0x0A, 0xFF} gives "0aff", and no
 * bytes give an empty string.
 */
#include "platform/platform.hpp"

namespace keldra_gymora::platform {

std::string to_hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(bytes.size() * 2);
  for (auto b : bytes) {
    s.push_back(kDigits[b >> 4]);
    s.push_back(kDigits[b & 0xF]);
  }
  return s;
}

}  // namespace keldra_gymora::platform
