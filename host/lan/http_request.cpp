/*
 * Turns the received bytes into an HttpRequest. parse_request finds the blank line with
 * find_head_end and hands the head to parse_request_head. That function takes the method and
 * target from the first line and passes every later line to read_header, which keeps only the
 * headers the server uses. The body is then sliced out by content_length. form_decode and
 * query_value decode the path and individual query values, while the query itself is stored
 * undecoded.
 */
#include "lan/http_request.hpp"

#include <limits>

#include "lan/text.hpp"

namespace keldra_gymora::lan {
namespace {

constexpr std::string_view kHeadTerminator = "\r\n\r\n";

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Returns -1 for any character that is not a hexadecimal digit, which form_decode uses to leave a
// malformed escape as it is.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The next word of `line` at or after `pos` (white-space separated); empty when none is left.
std::string_view next_word(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && is_space(line[pos])) ++pos;
  const std::size_t begin = pos;
  while (pos < line.size() && !is_space(line[pos])) ++pos;
  return line.substr(begin, pos - begin);
}

// A list-valued header sent on several lines means the same as one line joining them with commas.
void append_list_header(std::optional<std::string>& header, const std::string& value) {
  if (header) {
    *header += ", ";
    *header += value;
  } else {
    header = value;
  }
}

void read_header(HttpRequest& request, std::string_view line) {
  const auto colon = line.find(':');
  // A header line without a colon is ignored.
  if (colon == std::string_view::npos) return;
  const std::string name = ascii_lowercase(trim(line.substr(0, colon)));
  const std::string value = trim(line.substr(colon + 1));
  if (name == "authorization") {
    // Only the exact prefixes "Bearer " and "bearer " are recognised. Other casings leave
    // bearer_token empty.
    if (value.size() > 6 && (value.starts_with("Bearer ") || value.starts_with("bearer "))) {
      request.bearer_token = trim(std::string_view(value).substr(7));
    }
  } else if (name == "content-length") {
    // A repeated Content-Length overwrites the earlier one, so the last value wins.
    request.content_length = parse_content_length(value);
  } else if (name == "if-none-match") {
    append_list_header(request.if_none_match, value);
  } else if (name == "accept-encoding") {
    append_list_header(request.accept_encoding, value);
  } else if (name == "host") {
    append_list_header(request.host, value);
  } else if (name == "origin") {
    append_list_header(request.origin, value);
  }
}

}  // namespace

std::optional<std::size_t> find_head_end(std::string_view received, std::size_t from) {
  // The offset returned is where the terminator begins, so a head slice ends before it.
  const auto at = received.find(kHeadTerminator, from);
  if (at == std::string_view::npos) return std::nullopt;
  return at;
}

std::optional<HttpRequest> parse_request_head(std::string_view head) {
  HttpRequest request;
  std::size_t line_start = 0;
  bool first = true;
  // `<=` lets the final line, which has no newline because the terminator is cut off, be read too.
  // An empty head yields one empty first line and therefore nothing.
  while (line_start <= head.size()) {
    auto line_end = head.find('\n', line_start);
    if (line_end == std::string_view::npos) line_end = head.size();
    std::string_view line = head.substr(line_start, line_end - line_start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      std::size_t pos = 0;
      const std::string_view method = next_word(line, pos);
      const std::string_view target = next_word(line, pos);
      if (method.empty() || target.empty()) return std::nullopt;
      request.method = ascii_uppercase(method);
      const auto question = target.find('?');
      // The path is decoded only up to the first "?". Because form_decode also turns "+" into a
      // space, a "+" in the path becomes a space as well.
      request.path = form_decode(target.substr(0, question));
      if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
      first = false;
    } else {
      read_header(request, line);
    }
    // Once the last line is read, line_end equals the head's size, so line_start passes it and the
    // loop stops.
    line_start = line_end + 1;
  }
  return request;
}

std::size_t parse_content_length(std::string_view value) {
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  if (value.empty()) return 0;
  std::size_t n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return 0;
    const auto digit = static_cast<std::size_t>(c - '0');
    // Refuses before multiplying when n * 10 + digit would exceed the largest size_t.
    if (n > (std::numeric_limits<std::size_t>::max() - digit) / 10) return 0;
    n = n * 10 + digit;
  }
  // For example, "5000000" is cut to 4194304. "-1", "" and a lone "+" all give 0.
  return n > kMaxBodyBytes ? kMaxBodyBytes : n;
}

std::string form_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      bytes.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
      bytes.push_back(static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2])));
      i += 2;
    } else {
      bytes.push_back(c);
    }
  }
  return utf8_lossy(bytes);
}

std::string query_value(std::string_view query, std::string_view key) {
  std::size_t start = 0;
  while (start <= query.size()) {
    auto end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view pair = query.substr(start, end - start);
    const auto equals = pair.find('=');
    // Keys are compared undecoded, and the first matching pair wins. For "a=1&b=x+y", key "b"
    // yields "x y", and a pair with no "=" yields "".
    if (pair.substr(0, equals) == key) {
      return equals == std::string_view::npos ? std::string() : form_decode(pair.substr(equals + 1));
    }
    start = end + 1;
  }
  return {};
}

std::optional<HttpRequest> parse_request(std::string_view received) {
  const auto head_end = find_head_end(received);
  if (!head_end) return std::nullopt;
  auto request = parse_request_head(received.substr(0, *head_end));
  if (!request) return std::nullopt;
  // The head end was found in `received`, so the start offset is in range. substr clamps the
  // count, which yields a shorter body when fewer bytes arrived.
  request->body = std::string(received.substr(*head_end + kHeadTerminator.size(), request->content_length));
  return request;
}

}  // namespace keldra_gymora::lan
