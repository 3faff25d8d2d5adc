/*
 * Decodes Base64 through a 256-entry table built at compile time. The table maps each alphabet
 * character to its 6-bit value, five whitespace characters to skip and every other byte to
 * invalid. The loop packs six bits per character and emits three bytes per four characters.
 */
#include "files/base64.hpp"

#include <array>
#include <cstdint>

namespace keldra_gymora::files {
namespace {

constexpr std::int8_t kSkip = -2;
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> make_table() {
  std::array<std::int8_t, 256> t{};
  t.fill(kInvalid);
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // The unsigned char cast makes bytes of 0x80 and above index 128..255 instead of going negative.
  for (std::size_t i = 0; i < alphabet.size(); ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  for (char c : {' ', '\t', '\n', '\f', '\r'}) t[static_cast<unsigned char>(c)] = kSkip;
  return t;
}

constexpr auto kTable = make_table();

}  // namespace

std::optional<std::string> decode_base64(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t bits = 0;
  int count = 0;
  for (const char ch : text) {
    if (ch == '=') break;
    const std::int8_t v = kTable[static_cast<unsigned char>(ch)];
    if (v == kSkip) continue;
    if (v == kInvalid) return std::nullopt;
    // The accumulator holds at most 24 bits, since it is cleared after every fourth character.
    bits = (bits << 6) | static_cast<std::uint32_t>(v);
    if (++count == 4) {
      out.push_back(static_cast<char>(bits >> 16));
      out.push_back(static_cast<char>(bits >> 8));
      out.push_back(static_cast<char>(bits));
      bits = 0;
      count = 0;
    }
  }
  // The bits that fill no whole byte are dropped. For "QQ", with Q worth 16: 16*64+16 = 1040 and
  // 1040>>4 = 65, so 'A'. A lone character (6 bits) adds nothing.
  if (count == 2) {
    out.push_back(static_cast<char>(bits >> 4));
  } else if (count == 3) {
    out.push_back(static_cast<char>(bits >> 10));
    out.push_back(static_cast<char>(bits >> 2));
  }
  return out;
}

}  // namespace keldra_gymora::files
