#pragma once
// gzip (RFC 1952) for the snapshot answer: its large shared part is deflated once per revision, and
// each answer puts its own small head in front without compressing the shared part again.

#include <cstdint>
#include <string>
#include <string_view>

namespace keldra_gymora::lan {

// A text deflated on its own, ready to end a gzip member.
struct DeflatedText {
  std::string deflate;  // raw deflate data whose last block is final
  std::uint32_t crc32 = 0;
  std::uint64_t size = 0;  // bytes before compression
};

DeflatedText deflate_text(std::string_view text);

// The bytes that go around a deflated tail to make one gzip member of `head` followed by the tail's
// text: `prefix` (gzip header, then `head` deflated up to a byte boundary), the tail's deflate data
// (sent as it is), then `trailer` (CRC-32 and length of the whole text).
struct GzipFrame {
  std::string prefix;
  std::string trailer;
};

GzipFrame gzip_frame(std::string_view head, const DeflatedText& tail);

}  // namespace keldra_gymora::lan
