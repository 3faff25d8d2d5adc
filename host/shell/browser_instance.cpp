/*
 * Single-instance support for the browser window. A running instance writes its token to a file in
 * the data folder. A later start reads that file and sends the token back to the running instance
 * on the loopback port, asking it for another window. write_instance_token has to run before
 * anyone reads the file. ask_running_instance answers true only when a 204 status comes back.
 */
#include "shell/browser_instance.hpp"

#include "shell/browser_launch.hpp"
#include "shell/browser_routes.hpp"

#include <asio.hpp>

#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

namespace keldra_gymora {
namespace {

// The timeout covers the whole exchange: connecting, sending and reading.
constexpr std::chrono::seconds kAnswerTimeout{5};
// Only the start of the status line is compared; the trailing space keeps a longer status code
// from matching.
constexpr std::string_view kOpenedStatus = "HTTP/1.1 204 ";

}  // namespace

std::filesystem::path instance_token_file(const std::filesystem::path& data_folder) {
  return data_folder / "fenetre-navigateur.jeton";
}

bool write_instance_token(const std::filesystem::path& file, const std::string& token) {
  std::error_code ec;
  // The old file is removed and a new one created, then narrowed to owner read and write before
  // the token is written. The token is therefore never in a file with wider permissions.
  std::filesystem::remove(file, ec);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    if (ec) return false;
    out << token;
    if (!out.flush()) return false;
  }
  return true;
}

std::optional<std::string> read_instance_token(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string token((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file counts as no token.
  if (token.empty()) return std::nullopt;
  return token;
}

bool ask_running_instance(std::uint16_t port, const std::string& token) {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  const std::string origin = window_origin(port);
  const std::string request = "POST " + std::string(kAnotherWindowPath) + " HTTP/1.1\r\nHost: " +
                              origin.substr(std::string_view("http://").size()) + "\r\nAuthorization: Bearer " +
                              token + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  std::string answer;
  std::array<char, 512> chunk{};
  // A std::function lets the handler call itself to read again. It keeps reading until at least as
  // many bytes as the status prefix have arrived, or until an error or the end of the stream.
  std::function<void()> read_more = [&] {
    socket.async_read_some(asio::buffer(chunk), [&](const asio::error_code& ec, std::size_t n) {
      answer.append(chunk.data(), n);
      if (!ec && answer.size() < kOpenedStatus.size()) read_more();
    });
  };
  // The request goes only to the IPv4 loopback address. A refused connection leaves the answer
  // empty, which gives false.
  socket.async_connect({asio::ip::address_v4::loopback(), port}, [&](const asio::error_code& ec) {
    if (ec) return;
    asio::async_write(socket, asio::buffer(request), [&](const asio::error_code& write_ec, std::size_t) {
      if (!write_ec) read_more();
    });
  });
  // If the timeout runs out first, the decision rests on whatever bytes arrived by then.
  io.run_for(kAnswerTimeout);
  return answer.starts_with(kOpenedStatus);
}

}  // namespace keldra_gymora
