#pragma once
// zlib's own reader, for checking what the server compressed.

#include <optional>
#include <string>
#include <string_view>

namespace keldra_gymora::lan::testing {

// The text of `bytes` when they are exactly one complete gzip member (header, data, CRC-32 and
// length checked by zlib, nothing after it); otherwise nothing.
std::optional<std::string> gunzip(std::string_view bytes);

}  // namespace keldra_gymora::lan::testing
