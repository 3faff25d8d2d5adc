#pragma once
// Answers of the Wi-Fi server: status, content type and a body made of pieces, so that the cached
// snapshot text and the embedded interface files are sent without being copied.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lan/json.hpp"

namespace keldra_gymora::lan {

inline constexpr std::string_view kJsonType = "application/json; charset=utf-8";
inline constexpr std::string_view kTextType = "text/plain";
inline constexpr std::string_view kHtmlType = "text/html; charset=utf-8";

class Body {
 public:
  void append(std::string text);
  void append_shared(std::shared_ptr<const std::string> text);
  // Bytes that live as long as the program (the embedded interface bundle).
  void append_static(std::string_view bytes);

  std::size_t size() const { return size_; }
  const std::vector<std::string_view>& pieces() const { return pieces_; }
  std::string flatten() const;

 private:
  std::vector<std::shared_ptr<const std::string>> owners_;
  std::vector<std::string_view> pieces_;
  std::size_t size_ = 0;
};

struct HttpResponse {
  int status = 200;
  std::string content_type;
  Body body;
  // Written after the four headers of every answer, in this order (the snapshot's validator and coding).
  std::vector<std::pair<std::string, std::string>> extra_headers = {};
  // A 304 states the length that its 200 would have had, and sends no body.
  bool body_withheld = false;
};

HttpResponse json_response(int status, const Json& value);
HttpResponse text_response(int status, std::string text);
// {"ok":false,"erreur":message}
HttpResponse error_response(int status, std::string_view message);

std::string_view reason_phrase(int status);

// Status line, the four headers and the extra ones, up to and including the blank line.
std::string response_head(const HttpResponse& response);

}  // namespace keldra_gymora::lan
