#include "lan/connection.hpp"

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lan/http_request.hpp"
#include "lan/router.hpp"

namespace keldra_gymora::lan {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kIoTimeout{5};  // each read and each write must progress within this
constexpr std::size_t kReadChunkBytes = 4096;
constexpr std::size_t kWriteChunkBytes = 4 * 1024 * 1024;
constexpr std::string_view kHeadTerminator = "\r\n\r\n";

class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::ip::tcp::socket socket, const ConnectionServices& services, std::string announced_ip)
      : socket_(std::move(socket)), deadline_(socket_.get_executor()), services_(services) {
    addresses_.announced = std::move(announced_ip);
    asio::error_code ec;
    if (const auto peer = socket_.remote_endpoint(ec); !ec) addresses_.client = peer.address().to_string();
    if (const auto local = socket_.local_endpoint(ec); !ec) {
      addresses_.server = local.address().to_string();
      addresses_.port = local.port();
    }
  }

  asio::any_io_executor executor() { return socket_.get_executor(); }

  void start() {
    guarded([this] {
      deadline_at_ = Clock::now() + kIoTimeout;
      watch_deadline();
      read_head();
    });
  }

 private:
  // Every step runs through here: a failure, of whatever kind, ends this connection and nothing
  // else (an exception leaving a step would end the server's thread, and with it the program).
  template <typename Step>
  void guarded(Step&& step) {
    try {
      step();
    } catch (...) {
      finish();
    }
  }

  // One timer per connection; operations only move `deadline_at_`, and the timer, when it fires
  // before that moment, simply waits again. A passed deadline cancels the pending operation,
  // whose handler then decides what the failure means in its phase.
  void watch_deadline() {
    deadline_.expires_at(deadline_at_);
    deadline_.async_wait([self = shared_from_this()](const asio::error_code&) {
      self->guarded([&] {
        if (self->finished_) return;
        if (Clock::now() >= self->deadline_at_) {
          asio::error_code ignored;
          self->socket_.cancel(ignored);
          self->deadline_at_ = Clock::now() + kIoTimeout;
        }
        self->watch_deadline();
      });
    });
  }

  void read_some(void (Connection::*next)(const asio::error_code&, std::size_t)) {
    deadline_at_ = Clock::now() + kIoTimeout;
    socket_.async_read_some(asio::buffer(chunk_),
                            [self = shared_from_this(), next](const asio::error_code& ec, std::size_t n) {
                              self->guarded([&] { ((*self).*next)(ec, n); });
                            });
  }

  void read_head() { read_some(&Connection::on_head_bytes); }

  void on_head_bytes(const asio::error_code& ec, std::size_t n) {
    if (ec) return finish();  // closed, failed or timed out before a whole head: no answer
    const std::size_t searched_from = received_.size() >= 3 ? received_.size() - 3 : 0;
    received_.append(chunk_.data(), n);
    const auto head_end = find_head_end(received_, searched_from);
    if (!head_end) {
      if (received_.size() > kMaxHeadBytes) return finish();
      return read_head();
    }
    request_ = parse_request_head(std::string_view(received_).substr(0, *head_end));
    if (!request_) return finish();
    request_->addresses = addresses_;
    request_->body = received_.substr(*head_end + kHeadTerminator.size(), request_->content_length);
    received_.clear();
    received_.shrink_to_fit();
    if (request_->body.size() >= request_->content_length) return answer();
    request_->body.reserve(request_->content_length);
    read_body();
  }

  void read_body() { read_some(&Connection::on_body_bytes); }

  void on_body_bytes(const asio::error_code& ec, std::size_t n) {
    // A failed or timed-out read ends the body: the request is handled with what came.
    if (ec) return answer();
    const std::size_t missing = request_->content_length - request_->body.size();
    request_->body.append(chunk_.data(), n < missing ? n : missing);
    if (request_->body.size() >= request_->content_length) return answer();
    read_body();
  }

  void answer() {
    HttpRequest request = std::move(*request_);
    request_.reset();
    if (!locks_shared_state(request)) return send(respond(request));
    asio::post(services_.state_work, [self = shared_from_this(), request = std::move(request)] {
      try {
        asio::post(self->executor(), [self, response = self->respond(request)]() mutable {
          self->guarded([&] { self->send(std::move(response)); });
        });
      } catch (...) {
        // Out of memory even for handing the answer back: this client gets none, the thread goes on.
      }
    });
  }

  std::optional<HttpResponse> respond(const HttpRequest& request) const {
    try {
      return services_.handle(services_.runtime, request);
    } catch (...) {
      return std::nullopt;
    }
  }

  // A request that found no answer is closed without one.
  void send(std::optional<HttpResponse> response) {
    if (!response) return finish();
    response_ = std::move(*response);
    head_ = response_head(response_);
    buffers_.clear();
    buffers_.push_back(asio::buffer(head_));
    if (!response_.body_withheld) {
      for (const auto piece : response_.body.pieces()) buffers_.push_back(asio::buffer(piece.data(), piece.size()));
    }
    deadline_at_ = Clock::now() + kIoTimeout;
    asio::async_write(
        socket_, buffers_,
        [self = shared_from_this()](const asio::error_code& ec, std::size_t) -> std::size_t {
          if (ec) return 0;
          self->deadline_at_ = Clock::now() + kIoTimeout;  // progress moves the write deadline
          return kWriteChunkBytes;
        },
        [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
          self->guarded([&] {
            if (ec) return self->finish();  // a failed write is not reported; the connection closes anyway
            self->drain();
          });
        });
  }

  // After the answer, read and drop what the client may still send (the rest of a body cut at the
  // limit) until it closes, so that closing does not reset the connection under the answer.
  void drain() {
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    deadline_at_ = Clock::now() + kIoTimeout;
    drain_more();
  }

  void drain_more() {
    socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
      self->guarded([&] {
        if (ec) return self->finish();
        self->drain_more();
      });
    });
  }

  void finish() {
    if (finished_) return;
    finished_ = true;
    asio::error_code ignored;
    socket_.close(ignored);
    deadline_.cancel();
  }

  asio::ip::tcp::socket socket_;
  asio::steady_timer deadline_;
  Clock::time_point deadline_at_{};
  const ConnectionServices& services_;
  ConnectionAddresses addresses_;
  std::array<char, kReadChunkBytes> chunk_{};
  std::string received_;
  std::optional<HttpRequest> request_;
  HttpResponse response_;
  std::string head_;
  std::vector<asio::const_buffer> buffers_;
  bool finished_ = false;
};

}  // namespace

void serve_connection(asio::ip::tcp::socket socket, const ConnectionServices& services, std::string announced_ip) {
  auto connection = std::make_shared<Connection>(std::move(socket), services, std::move(announced_ip));
  // Everything a connection does runs on its socket's strand, its first steps included.
  const auto executor = connection->executor();
  asio::dispatch(executor, [connection = std::move(connection)] { connection->start(); });
}

}  // namespace keldra_gymora::lan
