/*
 * Checks the text helpers on worked inputs: Unicode lower casing with its one lengthening case,
 * trimming, replacement of invalid UTF-8, counting characters and UTC timestamps.
 */
#include "lan/text.hpp"

#include <gtest/gtest.h>

namespace keldra_gymora::lan {
namespace {

TEST(Text, LowercaseFollowsUnicode) {
  // The last pair is split into two literals so that B is not read as part of the hex escape. The
  // invalid byte must come out unchanged while B is still lowered.
  const std::pair<const char*, const char*> cases[] = {
      {"Jean-PAUL", "jean-paul"},
      {"\xC3\x89MILE \xC3\x87", "\xC3\xA9mile \xC3\xA7"},            // ÉMILE Ç
      {"\xC4\x80\xC5\xB8\xCE\xA3\xD0\x96", "\xC4\x81\xC3\xBF\xCF\x83\xD0\xB6"},  // Ā Ÿ Σ Ж
      {"\xC4\xB0", "i\xCC\x87"},                                       // İ
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},                       // Deseret
      {"a\xFF" "B", "a\xFF" "b"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(lowercase(in), out) << in;
}

TEST(Text, TrimRemovesUnicodeWhiteSpaceOnly) {
  EXPECT_EQ(trim(" \t\xC2\xA0" "a b\xE2\x80\xAF\r\n"), "a b");
  EXPECT_EQ(trim("\xE3\x80\x80"), "");
  // An invalid byte stops the trimming and is kept; only the space after it goes.
  EXPECT_EQ(trim("x\xFF "), "x\xFF");
}

TEST(Text, Utf8LossyReplacesEachInvalidSequence) {
  // A sequence cut short by an out-of-range byte becomes one replacement. A lead byte rejected
  // outright gives one replacement for each byte.
  const std::pair<std::string, std::string> cases[] = {
      {"ok \xC3\xA9", "ok \xC3\xA9"},
      {"\xFF", "\xEF\xBF\xBD"},
      {"\xE2\x82" "A", "\xEF\xBF\xBD" "A"},
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is not UTF-8
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(utf8_lossy(in), out);
}

TEST(Text, FirstCharactersCountsCodePoints) {
  EXPECT_EQ(first_characters("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(first_characters("ab", 80), "ab");
}

TEST(Text, TimestampsAreUtcWithMilliseconds) {
  EXPECT_EQ(iso_utc_millis(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(iso_utc_millis(1'709'210'096'789), "2024-02-29T12:34:56.789Z");
}

}  // namespace
}  // namespace keldra_gymora::lan
