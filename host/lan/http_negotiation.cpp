/*
 * Reads the two request headers that shape the snapshot answer, using only string scans and no
 * allocation beyond lower-casing. accepts_gzip splits the list on commas, reads each coding's
 * weight through element_weight and read_qvalue as an integer in thousandths, and keeps the lowest
 * weight seen for gzip and for "*". none_match_hits walks the list tag by tag and compares opaque
 * parts, so a "W/" prefix on either side does not matter.
 */
#include "lan/http_negotiation.hpp"

#include <algorithm>
#include <optional>

#include "lan/text.hpp"

namespace keldra_gymora::lan {
namespace {

// Weights are whole thousandths, so "q=0.5" becomes 500 and "q=1" becomes 1000.
constexpr int kQScale = 1000;  // q-values have at most three decimals

bool is_ows(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_ows(std::string_view text) {
  while (!text.empty() && is_ows(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_ows(text.back())) text.remove_suffix(1);
  return text;
}

// "0" [ "." 0*3DIGIT ] or "1" [ "." 0*3("0") ], in thousandths.
std::optional<int> read_qvalue(std::string_view text) {
  if (text.empty() || (text[0] != '0' && text[0] != '1')) return std::nullopt;
  int value = (text[0] - '0') * kQScale;
  if (text.size() == 1) return value;
  // More than three decimals makes the text longer than five characters and is refused. "0." alone
  // is allowed and reads as 0.
  if (text[1] != '.' || text.size() > 5) return std::nullopt;
  int scale = kQScale / 10;
  for (const char c : text.substr(2)) {
    if (c < '0' || c > '9') return std::nullopt;
    // For "0.25", scale 100 adds 200 and scale 10 adds 50, giving 250.
    value += (c - '0') * scale;
    scale /= 10;
  }
  // Rejects "1" followed by non-zero decimals: "1.001" sums to 1001.
  if (value > kQScale) return std::nullopt;
  return value;
}

// The weight of one list element "coding;param=value;…": 1 without a q parameter, nothing when
// its q-value cannot be read.
std::optional<int> element_weight(std::string_view parameters) {
  while (!parameters.empty()) {
    const auto semicolon = parameters.find(';');
    const std::string_view parameter = parameters.substr(0, semicolon);
    parameters = semicolon == std::string_view::npos ? std::string_view() : parameters.substr(semicolon + 1);
    const auto equals = parameter.find('=');
    // Parameters without "=" are skipped.
    if (equals == std::string_view::npos) continue;
    // The parameter name is matched case-insensitively, and the first q parameter decides even if
    // another follows.
    if (ascii_lowercase(trim_ows(parameter.substr(0, equals))) == "q") {
      return read_qvalue(trim_ows(parameter.substr(equals + 1)));
    }
  }
  return kQScale;
}

// The opaque part of an entity tag, quotes included, without its weakness prefix.
std::string_view opaque_tag(std::string_view tag) {
  if (tag.starts_with("W/")) tag.remove_prefix(2);
  return tag;
}

}  // namespace

bool accepts_gzip(std::string_view accept_encoding) {
  // The lowest weight found for each: a refusal stated anywhere refuses.
  std::optional<int> gzip;
  std::optional<int> any;
  const auto lower = [](std::optional<int>& slot, int weight) { slot = slot ? std::min(*slot, weight) : weight; };
  while (!accept_encoding.empty()) {
    const auto comma = accept_encoding.find(',');
    const std::string_view element = accept_encoding.substr(0, comma);
    accept_encoding = comma == std::string_view::npos ? std::string_view() : accept_encoding.substr(comma + 1);
    const auto semicolon = element.find(';');
    const std::string coding = ascii_lowercase(trim_ows(element.substr(0, semicolon)));
    // An element with no parameters weighs 1000. An unreadable q-value counts as 0, so it refuses.
    const int weight =
        semicolon == std::string_view::npos ? kQScale : element_weight(element.substr(semicolon + 1)).value_or(0);
    if (coding == "gzip" || coding == "x-gzip") {
      lower(gzip, weight);
    } else if (coding == "*") {
      lower(any, weight);
    }
  }
  // A gzip entry overrides "*". "gzip;q=0, *" gives false, and an empty header gives false.
  return gzip ? *gzip > 0 : any.value_or(0) > 0;
}

bool none_match_hits(std::string_view if_none_match, std::string_view etag) {
  const std::string_view wanted = opaque_tag(etag);
  std::size_t pos = 0;
  while (pos < if_none_match.size()) {
    const char c = if_none_match[pos];
    // Spaces and commas between entries are skipped, so empty list elements are harmless.
    if (is_ows(c) || c == ',') {
      ++pos;
      continue;
    }
    // A "*" seen at the start of any entry matches, even after other tags.
    if (c == '*') return true;
    const std::size_t start = pos;
    // `start` stays before any "W/", so opaque_tag strips the prefix from this entry just as it
    // does from `etag`.
    if (if_none_match.substr(pos).starts_with("W/")) pos += 2;
    // An entity tag is quoted, and its opaque part may hold commas.
    if (pos < if_none_match.size() && if_none_match[pos] == '"') {
      const auto close = if_none_match.find('"', pos + 1);
      // An unclosed quote ends the search without a match.
      if (close == std::string_view::npos) return false;
      if (opaque_tag(if_none_match.substr(start, close + 1 - start)) == wanted) return true;
      pos = close + 1;
    } else {
      // An unquoted entry is skipped up to the next comma. If it is the last entry, nothing
      // further can match.
      const auto comma = if_none_match.find(',', pos);
      if (comma == std::string_view::npos) return false;
      pos = comma + 1;
    }
  }
  return false;
}

}  // namespace keldra_gymora::lan
