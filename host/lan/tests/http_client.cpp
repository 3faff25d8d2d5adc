/*
 * Test helpers that talk raw HTTP to a server on 127.0.0.1. send_raw writes the request bytes and
 * collects everything read until the server closes or the time limit passes. parse_answer splits
 * what came back into status, head and body, and request builds a minimal HTTP/1.1 request on top
 * of both. free_port and login_token give route tests a port and a session token.
 */
#include "http_client.hpp"

#include <cctype>
#include <functional>

#include <asio.hpp>

namespace keldra_gymora::lan::testing {

Exchange send_raw(std::uint16_t port, const std::string& request, std::chrono::milliseconds limit) {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  Exchange result;
  const auto start = std::chrono::steady_clock::now();
  asio::error_code ec;
  socket.connect({asio::ip::make_address_v4("127.0.0.1"), port}, ec);
  // When the connection fails, the result is empty with `closed` false, which parse_answer turns
  // into status 0.
  if (ec) return result;
  std::string chunk(65536, '\0');
  // read_more arms the next read from inside its own completion handler; holding it in a
  // std::function lets the lambda call itself. Its captures are locals of this function, which
  // outlives io.run_for.
  std::function<void()> read_more = [&] {
    socket.async_read_some(asio::buffer(chunk), [&](const asio::error_code& read_ec, std::size_t n) {
      // Bytes delivered together with an error, such as end of file, are appended before the error
      // is looked at.
      result.received.append(chunk.data(), n);
      if (read_ec) {
        result.closed = true;
        result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        return;
      }
      read_more();
    });
  };
  // The server may close before taking everything (oversized heads): a failed write is no failure here.
  asio::async_write(socket, asio::buffer(request), [](const asio::error_code&, std::size_t) {});
  read_more();
  // run_for returns once `limit` passes even if the server keeps the connection open; `closed`
  // then stays false.
  io.run_for(limit);
  return result;
}

Answer parse_answer(const std::string& received) {
  Answer a;
  const auto end = received.find("\r\n\r\n");
  // Anything shorter than "HTTP/1.1 200", or without the blank line that ends the head, gives
  // status 0.
  if (received.size() < 12 || end == std::string::npos) return a;
  // The status is the three characters after "HTTP/1.1 ". For example, "HTTP/1.1 404 Not Found"
  // gives 404.
  a.status = std::stoi(received.substr(9, 3));
  a.head = received.substr(0, end + 4);
  a.body = received.substr(end + 4);
  return a;
}

Answer request(std::uint16_t port, const std::string& method, const std::string& target, const std::string& token,
               const std::string& body, const std::string& headers) {
  std::string text = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!token.empty()) text += "Authorization: Bearer " + token + "\r\n";
  text += headers;
  // Content-Type and Content-Length are sent only with a non-empty body. The length counts bytes,
  // not characters.
  if (!body.empty()) text += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  text += "\r\n" + body;
  return parse_answer(send_raw(port, text).received);
}

std::string header_value(const Answer& answer, const std::string& name) {
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  // The leading CRLF ties the match to the start of a header line. So "etag" does not match inside
  // "x-etag:", and the status line is never taken for a header.
  const std::string wanted = "\r\n" + lower(name) + ": ";
  const std::string head = lower(answer.head);
  const auto at = head.find(wanted);
  if (at == std::string::npos) return {};
  const auto start = at + wanted.size();
  // Lower-casing keeps every length, so positions found in the lowered copy also index the
  // original head. The value therefore keeps its original case.
  return answer.head.substr(start, answer.head.find("\r\n", start) - start);
}

std::uint16_t free_port() {
  asio::io_context io;
  asio::ip::tcp::acceptor probe(io);
  asio::error_code ec;
  probe.open(asio::ip::tcp::v4(), ec);
  // Binding port 0 lets the system pick a free port. The probe is closed when it goes out of
  // scope, which frees the port again for the server.
  if (!ec) probe.bind({asio::ip::address_v4::any(), 0}, ec);
  const auto bound = ec ? asio::ip::tcp::endpoint() : probe.local_endpoint(ec);
  // Returns 0 when opening, binding or reading back the endpoint fails.
  return ec ? 0 : bound.port();
}

std::string login_token(std::uint16_t port, const std::string& identifiant, const std::string& id) {
  const Answer a = request(port, "POST", "/api/wifi/login", "",
                           R"({"identifiant":")" + identifiant + R"(","pin_hash_hex":"pin-)" + id +
                               R"(","mot_de_passe_hash_hex":"mdp-)" + id + R"("})");
  // The token is read only from a 200 answer; any other status gives an empty string.
  return a.status == 200 ? a.json()["token"].get<std::string>() : std::string();
}

}  // namespace keldra_gymora::lan::testing
