/*
 * Checks that one gzip member can be built from a head that changes per request and a tail
 * deflated only once. gzip_frame gives the bytes that go before and after the tail's deflate data.
 * Each result is decompressed by zlib's own reader, which also checks the CRC-32 and the length.
 * The output must equal the head followed by the tail, for empty, incompressible and repetitive
 * inputs alike.
 */
#include "lan/gzip.hpp"

#include <gtest/gtest.h>

#include <random>

#include "gunzip.hpp"

namespace keldra_gymora::lan {
namespace {

using testing::gunzip;

// The member is laid out as the frame's prefix, then the tail's deflate bytes, then the frame's
// trailer. Any other order is not one valid gzip member.
std::string joined(const GzipFrame& frame, const DeflatedText& tail) { return frame.prefix + tail.deflate + frame.trailer; }

// A fixed seed gives the same bytes on every run, so a failing case can be repeated. Masking with
// 0xFF keeps each value within one byte.
std::string random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

std::string records(std::size_t count) {
  std::string text = "[";
  for (std::size_t i = 0; i < count; ++i) {
    text += R"({"id":"caisse-)" + std::to_string(i) + R"(","client_ou_tiers":"Mme Grâce Nkounkou","montant_mvt":)" +
            std::to_string(500 + i * 37 % 40 * 500) + "},";
  }
  // Overwrites the comma left after the last record, so the text is a valid JSON array.
  text.back() = ']';
  return text;
}

TEST(Gzip, HeadAndDeflatedTailMakeOneMemberOfBothTexts) {
  const struct Case {
    const char* name;
    std::string head;
    std::string tail;
  } cases[] = {
      {"both empty", "", ""},
      {"empty head", "", records(50)},
      {"empty tail", R"({"ok":true,"compte":{"id":"c-op"},)", ""},
      {"snapshot-like", R"({"ok":true,"revision":42,)", records(20'000)},
      {"incompressible tail", "{", random_bytes(300'000, 1)},
      {"incompressible head", random_bytes(100'000, 2), records(10)},
      {"head repeated in tail", records(100), records(100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DeflatedText tail = deflate_text(c.tail);
    // `size` holds the length of the uncompressed tail, not the length of its deflate output.
    EXPECT_EQ(tail.size, c.tail.size());
    const auto text = gunzip(joined(gzip_frame(c.head, tail), tail));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.head + c.tail);
  }
}

TEST(Gzip, OneDeflatedTailServesManyHeads) {
  const std::string shared = records(1'000);
  const DeflatedText tail = deflate_text(shared);
  // A thousand similar records must shrink below a fifth of their size. This shows the tail is
  // really compressed and not just stored.
  EXPECT_LT(tail.deflate.size(), shared.size() / 5);
  for (const std::string head : {R"({"compte":"a",)", R"({"compte":"un autre compte, plus long",)"}) {
    EXPECT_EQ(gunzip(joined(gzip_frame(head, tail), tail)), head + shared);
  }
}

}  // namespace
}  // namespace keldra_gymora::lan
