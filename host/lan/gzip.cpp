#include "lan/gzip.hpp"

#include <algorithm>
#include <new>

#include <zlib.h>

namespace keldra_gymora::lan {
namespace {

// Fast rather than smallest: the shared part is compressed under the state mutex, once per revision.
constexpr int kLevel = Z_BEST_SPEED;
constexpr int kRawDeflateWindowBits = -15;
constexpr int kMemLevel = 8;
constexpr std::size_t kInputChunkBytes = std::size_t{1} << 30;  // zlib counts input in `unsigned int`
constexpr std::size_t kOutputChunkBytes = 64 * 1024;

// A raw deflate stream: no zlib or gzip wrapper, which the gzip member provides.
class Deflater {
 public:
  Deflater() {
    if (deflateInit2(&stream_, kLevel, Z_DEFLATED, kRawDeflateWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw std::bad_alloc();
    }
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Z_FINISH ends the data with a final block; Z_SYNC_FLUSH stops on a byte boundary with the data
  // still open, so that other deflate data may follow.
  void compress(std::string_view text, int flush, std::string& out) {
    do {
      const std::size_t take = std::min(text.size(), kInputChunkBytes);
      const bool last = take == text.size();
      stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
      stream_.avail_in = static_cast<uInt>(take);
      text.remove_prefix(take);
      int status = Z_OK;
      do {
        const std::size_t used = out.size();
        out.resize(used + kOutputChunkBytes);
        stream_.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream_.avail_out = static_cast<uInt>(kOutputChunkBytes);
        status = deflate(&stream_, last ? flush : Z_NO_FLUSH);
        out.resize(used + kOutputChunkBytes - stream_.avail_out);
        if (status == Z_STREAM_ERROR) throw std::bad_alloc();
      } while (stream_.avail_out == 0 || (last && flush == Z_FINISH && status != Z_STREAM_END));
    } while (!text.empty());
  }

 private:
  z_stream stream_{};
};

std::uint32_t crc_of(std::string_view text) {
  return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(text.data()), text.size()));
}

void append_le32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

DeflatedText deflate_text(std::string_view text) {
  DeflatedText deflated;
  Deflater().compress(text, Z_FINISH, deflated.deflate);
  deflated.deflate.shrink_to_fit();
  deflated.crc32 = crc_of(text);
  deflated.size = text.size();
  return deflated;
}

GzipFrame gzip_frame(std::string_view head, const DeflatedText& tail) {
  GzipFrame frame;
  // Magic, deflate, no flags, no time, no extra flags, operating system unknown: the same bytes on
  // every platform.
  frame.prefix.assign("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
  Deflater().compress(head, Z_SYNC_FLUSH, frame.prefix);
  const uLong crc = crc32_combine(crc_of(head), tail.crc32, static_cast<z_off_t>(tail.size));
  append_le32(frame.trailer, static_cast<std::uint32_t>(crc));
  append_le32(frame.trailer, static_cast<std::uint32_t>(head.size() + tail.size));  // length modulo 2^32
  return frame;
}

}  // namespace keldra_gymora::lan
