/*
 * The Unicode-aware functions walk UTF-8 one sequence at a time through decode_at. Each one treats
 * an invalid sequence as a single unit, its maximal valid prefix, so a bad byte never swallows the
 * valid character after it. Lower case comes from a binary search over the sorted runs of the
 * mapping table, and timestamps from std::chrono calendar types.
 */
#include "lan/text.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "lan/unicode_lowercase_table.hpp"

namespace keldra_gymora::lan {
namespace {

// The UTF-8 form of U+FFFD, appended once per invalid sequence.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Decoded {
  char32_t code_point;
  std::size_t length;  // bytes taken; for an invalid sequence, its maximal valid prefix (at least 1)
  bool valid;
};

// One UTF-8 sequence at `i`, following the well-formed byte ranges of the Unicode standard.
Decoded decode_at(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return {b, 1, true};
  std::size_t need = 0;
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  char32_t cp = 0;
  // 0xC0 and 0xC1 could only start overlong forms, so they fall to the invalid branch.
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2;
    cp = b & 0x0F;
    // These narrowed first-continuation ranges matter: at least 0xA0 after 0xE0 rejects overlong
    // forms, and at most 0x9F after 0xED rejects the surrogates.
    if (b == 0xE0) lower = 0xA0;
    if (b == 0xED) upper = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3;
    cp = b & 0x07;
    // At least 0x90 after 0xF0 rejects overlong forms; at most 0x8F after 0xF4 keeps the value
    // within U+10FFFF.
    if (b == 0xF0) lower = 0x90;
    if (b == 0xF4) upper = 0x8F;
  } else {
    return {0, 1, false};
  }
  std::size_t j = i + 1;
  for (std::size_t k = 0; k < need; ++k, ++j) {
    // When the text ends mid-sequence, the bytes read so far form one invalid unit.
    if (j >= s.size()) return {0, j - i, false};
    const auto c = static_cast<unsigned char>(s[j]);
    // For example, 0xE2 0x82 followed by 'A' stops at 'A' with length 2, so 'A' is decoded on its
    // own next.
    if (c < (k == 0 ? lower : 0x80) || c > (k == 0 ? upper : 0xBF)) return {0, j - i, false};
    cp = (cp << 6) | (c & 0x3F);
  }
  return {cp, j - i, true};
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool is_white_space(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

char32_t lower_of(char32_t cp) {
  const auto runs = lowercase_runs();
  // upper_bound gives the first run starting after cp, so only the run before it can hold cp.
  const auto it = std::upper_bound(runs.begin(), runs.end(), cp,
                                   [](char32_t c, const LowercaseRun& run) { return c < run.first; });
  if (it == runs.begin()) return cp;
  const LowercaseRun& run = *(it - 1);
  // For example, a run from 0x100 with step 2 and delta 1 maps 0x102 to 0x103 and leaves 0x101 as
  // it is.
  if (cp > run.last || (cp - run.first) % static_cast<char32_t>(run.step) != 0) return cp;
  // The sum goes through int because delta may be negative.
  return static_cast<char32_t>(static_cast<int>(cp) + run.delta);
}

}  // namespace

std::string trim(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const Decoded d = decode_at(text, begin);
    if (!d.valid || !is_white_space(d.code_point)) break;
    begin += d.length;
  }
  // If all the remaining text is white space, end stays at begin and the result is empty.
  std::size_t end = begin;
  for (std::size_t i = begin; i < text.size();) {
    const Decoded d = decode_at(text, i);
    i += d.length;
    // end moves past every sequence that is not white space, so only the trailing white run is
    // dropped; for x, 0xFF and a space, end stops after 0xFF.
    if (!d.valid || !is_white_space(d.code_point)) end = i;
  }
  return std::string(text.substr(begin, end - begin));
}

std::string lowercase(std::string_view text) {
  std::string out;
  // This is only a size hint: the 0x130 case writes three bytes for two.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decode_at(text, i);
    if (!d.valid) {
      out.append(text.substr(i, d.length));
    } else if (d.code_point == 0x130) {
      // Capital I with dot above has no one-character lower case: "i" followed by the combining dot.
      out.append("i\xCC\x87");
    } else {
      append_utf8(out, lower_of(d.code_point));
    }
    i += d.length;
  }
  return out;
}

std::string ascii_lowercase(std::string_view text) {
  std::string out(text);
  // Bytes outside A–Z, including those of multi-byte sequences, stay as they are.
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string ascii_uppercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const Decoded d = decode_at(bytes, i);
    // For example, 0xED 0xA0 0x80 gives three replacements: 0xA0 is over 0xED's limit, and each
    // continuation byte alone is invalid.
    if (d.valid) {
      out.append(bytes.substr(i, d.length));
    } else {
      out.append(kReplacement);
    }
    i += d.length;
  }
  return out;
}

std::string first_characters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  // An invalid sequence counts as one character. i never passes the end, because a cut sequence's
  // length stops there.
  for (std::size_t n = 0; n < count && i < text.size(); ++n) i += decode_at(text, i).length;
  return std::string(text.substr(0, i));
}

std::string iso_utc_millis(std::int64_t millis) {
  using namespace std::chrono;
  const sys_time<milliseconds> t{milliseconds{millis}};
  // floor rounds toward the past, so -1 gives 1969-12-31T23:59:59.999Z rather than a negative time
  // of day.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss<milliseconds> time{t - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
  return text;
}

}  // namespace keldra_gymora::lan
