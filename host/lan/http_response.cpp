/*
 * Builds answers whose body is a list of string views rather than one string. Text handed to
 * append or append_shared is owned through shared pointers kept beside the views. Static bytes are
 * only borrowed. The response helpers fill a Body, and response_head writes the status line and
 * headers, taking Content-Length from the body's total size.
 */
#include "lan/http_response.hpp"

namespace keldra_gymora::lan {

void Body::append(std::string text) { append_shared(std::make_shared<const std::string>(std::move(text))); }

void Body::append_shared(std::shared_ptr<const std::string> text) {
  // Null or empty text is dropped, so no piece is ever empty.
  if (!text || text->empty()) return;
  // The view points into the shared string, which stays alive because owners_ keeps a pointer to
  // it for as long as the Body exists.
  pieces_.emplace_back(*text);
  size_ += text->size();
  owners_.push_back(std::move(text));
}

void Body::append_static(std::string_view bytes) {
  if (bytes.empty()) return;
  pieces_.push_back(bytes);
  size_ += bytes.size();
}

std::string Body::flatten() const {
  std::string all;
  all.reserve(size_);
  // The earlier reserve of size_ means the pieces are joined without reallocating.
  for (const auto piece : pieces_) all += piece;
  return all;
}

HttpResponse json_response(int status, const Json& value) {
  HttpResponse r{status, std::string(kJsonType), {}};
  r.body.append(to_text(value));
  return r;
}

HttpResponse text_response(int status, std::string text) {
  HttpResponse r{status, std::string(kTextType), {}};
  r.body.append(std::move(text));
  return r;
}

HttpResponse error_response(int status, std::string_view message) {
  Json body = Json::object();
  body["ok"] = false;
  body["erreur"] = message;
  return json_response(status, body);
}

std::string_view reason_phrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 429: return "Too Many Requests";
    // Any unlisted status, such as 201 or 500, is given this phrase.
    default: return "Internal Server Error";
  }
}

std::string response_head(const HttpResponse& response) {
  std::string head = "HTTP/1.1 ";
  head += std::to_string(response.status);
  head += ' ';
  head += reason_phrase(response.status);
  head += "\r\nContent-Type: ";
  head += response.content_type;
  head += "\r\nContent-Length: ";
  // body.size() is used whatever body_withheld says, so a withheld 304 still states its 200's
  // length.
  head += std::to_string(response.body.size());
  head += "\r\nCache-Control: no-store\r\nConnection: close\r\n";
  for (const auto& [name, value] : response.extra_headers) {
    head += name;
    head += ": ";
    head += value;
    head += "\r\n";
  }
  head += "\r\n";
  return head;
}

}  // namespace keldra_gymora::lan
