/*
 * Scans JSON text without building a tree, handing back slices of the input. skip_string and
 * skip_value find where a string or value ends. walk uses them to step through the members or
 * elements of one container and passes each raw slice to a callback. nesting_within bounds depth
 * before a full parse, text_member fetches one string member, and append_minified drops whitespace
 * outside strings. The returned views point into the caller's text and are valid only while it
 * lives.
 */
#include "lan/json_scan.hpp"

#include "lan/json.hpp"

namespace keldra_gymora::lan {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skip_ws(std::string_view text, std::size_t pos) {
  while (pos < text.size() && is_ws(text[pos])) ++pos;
  return pos;
}

// `pos` at the opening quote; the position after the closing quote, or npos.
std::size_t skip_string(std::string_view text, std::size_t pos) {
  // A backslash skips the next character, so an escaped quote does not close the string. An
  // unterminated string gives npos.
  for (std::size_t i = pos + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return npos;
}

std::string decode_string(std::string_view literal) {
  // The literal must include both quotes, which any slice taken from skip_string does.
  const std::string_view inner = literal.substr(1, literal.size() - 2);
  if (inner.find('\\') == std::string_view::npos) return std::string(inner);
  const auto parsed = parse_json(literal);
  // Escapes are decoded by the full parser. If that fails, the raw inner text is returned.
  return parsed && parsed->is_string() ? parsed->get<std::string>() : std::string(inner);
}

// Walks the members or elements of a container; `visit(key_literal, value)` (key empty for arrays).
bool walk(std::string_view text, char open, char close,
          const std::function<void(std::string_view key_literal, std::string_view value)>& visit) {
  std::size_t pos = skip_ws(text, 0);
  if (pos >= text.size() || text[pos] != open) return false;
  pos = skip_ws(text, pos + 1);
  // An empty container succeeds without any visits.
  if (pos < text.size() && text[pos] == close) return true;
  while (pos < text.size()) {
    std::string_view key;
    if (open == '{') {
      if (text[pos] != '"') return false;
      const std::size_t key_end = skip_string(text, pos);
      if (key_end == npos) return false;
      key = text.substr(pos, key_end - pos);
      pos = skip_ws(text, key_end);
      if (pos >= text.size() || text[pos] != ':') return false;
      ++pos;
    }
    pos = skip_ws(text, pos);
    // A trailing comma leaves `pos` at the closing character, which skip_value refuses, so "[1,]"
    // fails.
    const std::size_t value_end = skip_value(text, pos);
    // Any malformed point returns false, though members before it have already been visited. Text
    // after the closing character is not examined.
    if (value_end == npos) return false;
    visit(key, text.substr(pos, value_end - pos));
    pos = skip_ws(text, value_end);
    if (pos >= text.size()) return false;
    if (text[pos] == close) return true;
    if (text[pos] != ',') return false;
    pos = skip_ws(text, pos + 1);
  }
  return false;
}

}  // namespace

bool nesting_within(std::string_view text, std::size_t max_depth) {
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      // Brackets inside strings, escaped quotes included, do not count toward the depth.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      // With max_depth 2, "[[[" fails at the third opener.
      if (++depth > max_depth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

std::size_t skip_value(std::string_view text, std::size_t pos) {
  pos = skip_ws(text, pos);
  if (pos >= text.size()) return npos;
  const char first = text[pos];
  if (first == '"') return skip_string(text, pos);
  if (first == '{' || first == '[') {
    std::size_t depth = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        // The string is skipped in one step. Decrementing `i` offsets the loop's increment, so
        // scanning resumes right after the closing quote.
        i = skip_string(text, i);
        if (i == npos) return npos;
        --i;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        // Brackets and braces share one counter without being paired by kind. Because the first
        // character is an opener, the depth is at least 1 when a closer arrives.
        if (--depth == 0) return i + 1;
      }
    }
    return npos;
  }
  // A scalar is the run up to whitespace or a delimiter, and it is not validated: "tru" is
  // accepted. An empty run gives npos.
  std::size_t i = pos;
  while (i < text.size() && !is_ws(text[i]) && text[i] != ',' && text[i] != ']' && text[i] != '}' &&
         text[i] != ':') {
    ++i;
  }
  return i == pos ? npos : i;
}

bool for_each_member(std::string_view text,
                     const std::function<void(const std::string& key, std::string_view value)>& visit) {
  return walk(text, '{', '}', [&](std::string_view key, std::string_view value) { visit(decode_string(key), value); });
}

bool for_each_element(std::string_view text, const std::function<void(std::string_view value)>& visit) {
  return walk(text, '[', ']', [&](std::string_view, std::string_view value) { visit(value); });
}

std::optional<std::string> text_member(std::string_view text, std::string_view key) {
  std::optional<std::string_view> last;
  walk(text, '{', '}', [&](std::string_view literal, std::string_view value) {
    // Most keys carry no escape: compare them in place, decode only the others.
    const std::string_view inner = literal.substr(1, literal.size() - 2);
    // When a key is repeated, the last occurrence wins.
    const bool same = inner.find('\\') == std::string_view::npos ? inner == key : decode_string(literal) == key;
    if (same) last = value;
  });
  // Nothing is returned when the key is missing, when the walk failed before reaching it, or when
  // its value is not a string. The walk's result is ignored, so members before a malformed point
  // still count.
  if (!last || last->empty() || last->front() != '"') return std::nullopt;
  return decode_string(*last);
}

void append_minified(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t end = skip_string(text, i);
      // Strings are copied verbatim, whitespace inside them included. An unterminated string is
      // copied through to the end.
      const std::size_t stop = end == npos ? text.size() : end;
      out.append(text.substr(i, stop - i));
      i = stop;
    } else {
      if (!is_ws(c)) out.push_back(c);
      ++i;
    }
  }
}

}  // namespace keldra_gymora::lan
