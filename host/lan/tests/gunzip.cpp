/*
 * Inflates a gzip body into text for the tests, and returns nothing unless the whole input is one
 * complete gzip stream.
 */
#include "gunzip.hpp"

#include <zlib.h>

namespace keldra_gymora::lan::testing {

std::optional<std::string> gunzip(std::string_view bytes) {
  z_stream stream{};
  // Adding 16 to MAX_WBITS makes zlib accept only a gzip wrapper.
  constexpr int kGzipOnly = 16 + MAX_WBITS;
  if (inflateInit2(&stream, kGzipOnly) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string text;
  int status = Z_OK;
  while (status == Z_OK) {
    char chunk[65536];
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    text.append(chunk, sizeof chunk - stream.avail_out);
  }
  // A truncated input ends the loop with another status, and bytes left over after the stream also
  // make the result fail.
  const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return text;
}

}  // namespace keldra_gymora::lan::testing
