/*
 * Pins the decoder's leniency: skipped whitespace, a stop at the first "=", dropped leftover bits
 * and refusal of every other character. It also round-trips all 256 byte values through an encoder
 * written in the test.
 */
#include "files/base64.hpp"

#include <gtest/gtest.h>

namespace keldra_gymora::files {
namespace {

TEST(Base64, DecodesLeniently) {
  const std::pair<std::string, std::string> cases[] = {
      {"QUJD", "ABC"},
      {"QUJD\nRA==", "ABCD"},
      {"QUJD=garbage", "ABC"},
      {"QUJD=-_!", "ABC"},  // whatever follows the first "=" is ignored, even invalid characters
      {" Q U\tJ\rD\f\n", "ABC"},
      {"QUI", "AB"},
      {"QQ", "A"},
      {"Q", ""},  // six bits do not fill a byte
      {"", ""},
      {"=QUJD", ""},
      {"AAEC/+8=", std::string("\x00\x01\x02\xff\xef", 5)},
      {"w6k=", "é"},
  };
  for (const auto& [text, bytes] : cases) {
    const auto decoded = decode_base64(text);
    ASSERT_TRUE(decoded.has_value()) << text;
    EXPECT_EQ(*decoded, bytes) << text;
  }
}

TEST(Base64, RefusesAnyOtherCharacter) {
  // '-' and '_' are outside the standard alphabet, '\v' is not among the skipped characters, and
  // "é" is non-ASCII bytes.
  for (const char* text : {"QU-D", "QU_D", "QUJD\vRA", "QUJ.", "QUJD!", "é"}) {
    EXPECT_FALSE(decode_base64(text).has_value()) << text;
  }
  // Built with an explicit length, because a C string would end at the NUL.
  EXPECT_FALSE(decode_base64(std::string("QU\0D", 4)).has_value());
}

TEST(Base64, EveryByteValueSurvives) {
  // Reference encoding of the bytes 0..255, written out by an independent encoder.
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  for (std::size_t i = 0; i < all.size(); i += 3) {
    const auto b = [&](std::size_t k) { return k < all.size() ? static_cast<unsigned char>(all[k]) : 0u; };
    const unsigned n = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
    encoded += kAlphabet[(n >> 18) & 63];
    encoded += kAlphabet[(n >> 12) & 63];
    encoded += i + 1 < all.size() ? kAlphabet[(n >> 6) & 63] : '=';
    encoded += i + 2 < all.size() ? kAlphabet[n & 63] : '=';
    // i steps by 3, so a line break follows every 19th group (i = 54, 111, …), which gives lines
    // of 76 characters.
    if (i % 57 == 54) encoded += "\r\n";  // wrapped like a MIME body
  }
  // 256 bytes make 85 full groups plus one byte, so the text ends with "==" and exercises the
  // two-character leftover.
  EXPECT_EQ(decode_base64(encoded), all);
}

}  // namespace
}  // namespace keldra_gymora::files
