#pragma once
// Text rules shared by the Wi-Fi routes: trimming, case folding of identifiers, UTF-8 repair and
// timestamps.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace keldra_gymora::lan {

// Removes Unicode white space at both ends.
std::string trim(std::string_view text);

// Unicode lower case of every character (identifiers are compared this way on both sides).
// Bytes that are not valid UTF-8 are copied unchanged.
std::string lowercase(std::string_view text);

std::string ascii_lowercase(std::string_view text);
std::string ascii_uppercase(std::string_view text);

// Reads bytes as UTF-8, replacing each invalid sequence by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// The first `count` characters (code points) of a UTF-8 text.
std::string first_characters(std::string_view text, std::size_t count);

// "YYYY-MM-DDTHH:MM:SS.mmmZ" for milliseconds since 1970-01-01 UTC.
std::string iso_utc_millis(std::int64_t millis);

}  // namespace keldra_gymora::lan
