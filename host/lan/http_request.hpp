#pragma once
// HTTP/1.1 request framing of the Wi-Fi server: pure functions over received bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keldra_gymora::lan {

inline constexpr std::size_t kMaxHeadBytes = 65535;    // buffered without a blank line: closed unanswered
inline constexpr std::size_t kMaxBodyBytes = 4194304;  // 4 MiB; a longer declared body is cut here

// Where a request came from and arrived: set by the connection, not read from the request's bytes.
struct ConnectionAddresses {
  std::string client;     // the collaborator's address
  std::string server;     // this server's address that the collaborator reached
  std::uint16_t port = 0;  // the listening port
  std::string announced;  // the address announced to collaborators
};

struct HttpRequest {
  std::string method;        // upper case
  std::string path;          // form-decoded, UTF-8
  std::string query;         // as received, after the first "?"
  std::string bearer_token;  // from "Authorization: Bearer …", else empty
  // Read by the snapshot route only; a header sent several times arrives joined with ", ".
  std::optional<std::string> if_none_match;
  std::optional<std::string> accept_encoding;
  // The names the request gives the server; sent several times, they arrive joined with ", " (and
  // then name no server).
  std::optional<std::string> host;
  std::optional<std::string> origin;
  std::size_t content_length = 0;
  std::string body;
  ConnectionAddresses addresses;
};

// Where the head ends: the offset of the first CR LF CR LF at or after `from`.
std::optional<std::size_t> find_head_end(std::string_view received, std::size_t from = 0);

// The request line and the headers used by the server, from the bytes before CR LF CR LF.
// Nothing when the request line lacks a method or a target.
std::optional<HttpRequest> parse_request_head(std::string_view head);

// Decimal digits with an optional leading "+"; anything else or an overflow gives 0;
// the result is cut to kMaxBodyBytes.
std::size_t parse_content_length(std::string_view value);

// "+" becomes a space, "%" and two hexadecimal digits that byte; read as UTF-8, invalid
// sequences replaced.
std::string form_decode(std::string_view text);

// The form-decoded value of the first pair whose key is exactly `key` ("" when none).
std::string query_value(std::string_view query, std::string_view key);

// A whole request from everything a connection received before the peer stopped sending:
// the head as above, then at most `content_length` bytes of body (fewer when fewer came).
std::optional<HttpRequest> parse_request(std::string_view received);

}  // namespace keldra_gymora::lan
