#include "lan/lan_server.hpp"

#include <algorithm>
#include <chrono>
#include <future>

#include "lan/connection.hpp"
#include "platform/error_text.hpp"

namespace keldra_gymora::lan {
namespace {

constexpr std::chrono::milliseconds kAcceptRetryDelay{60};
// Connections are served by a few threads; a slow or silent client holds a socket, not a thread.
constexpr unsigned kMinServiceThreads = 2;
// Requests that take the state mutex run one at a time under it; the other threads parse the next
// bodies or wait for the disk to take the changes they answer, so that changes arriving together
// share one write of the state file.
constexpr std::size_t kStateWorkThreads = 8;

std::optional<asio::error_code> try_bind(asio::ip::tcp::acceptor& acceptor, std::uint16_t port) {
  asio::error_code ec;
  acceptor.open(asio::ip::tcp::v4(), ec);
#if !defined(_WIN32)
  // Lets a restarted server take its port back while old connections linger in TIME_WAIT.
  // (On Windows this option would let another program take a port in use.)
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
#endif
  if (!ec) acceptor.bind(asio::ip::tcp::endpoint(asio::ip::address_v4::any(), port), ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (!ec) return std::nullopt;
  asio::error_code ignored;
  acceptor.close(ignored);
  return ec;
}

std::string bind_error(std::uint16_t port, const asio::error_code& ec) {
  const std::string prefix = "Impossible d'ouvrir le port Wi-Fi local : ";
  if (ec != asio::error::address_in_use) return prefix + platform::error_text(ec);
  return prefix + "le port " + std::to_string(port) +
         " est déjà utilisé par un autre programme. Fermez ce programme ou redémarrez l'ordinateur, puis "
         "réactivez le partage.";
}

// An exception that escapes a handler would end the thread, and with it the program: the thread
// goes back to serving the other connections instead.
void serve_io(asio::io_context& io) {
  for (;;) {
    try {
      io.run();
      return;
    } catch (...) {
    }
  }
}

}  // namespace

class LanServer::Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(asio::io_context& io, const ConnectionServices& services, std::string announced_ip)
      : io_(io),
        strand_(asio::make_strand(io)),
        acceptor_(strand_),
        retry_(strand_),
        services_(services),
        announced_ip_(std::move(announced_ip)) {}

  asio::ip::tcp::acceptor& acceptor() { return acceptor_; }

  void accept() {
    acceptor_.async_accept(asio::make_strand(io_), [self = shared_from_this()](const asio::error_code& ec,
                                                                               asio::ip::tcp::socket socket) {
      if (ec == asio::error::operation_aborted || !self->acceptor_.is_open()) return;
      if (!self->services_.runtime.running.load()) {
        self->close();
        return;
      }
      if (ec) {
        // Out of descriptors or a connection reset before it was taken: wait a little, then go on.
        self->retry_.expires_after(kAcceptRetryDelay);
        self->retry_.async_wait([self](const asio::error_code& wait_ec) {
          if (!wait_ec) self->accept();
        });
        return;
      }
      try {
        serve_connection(std::move(socket), self->services_, self->announced_ip_);
      } catch (...) {
        // Not even started (out of memory): the socket closes with its object; accepting goes on.
      }
      self->accept();
    });
  }

  void start() {
    asio::post(strand_, [self = shared_from_this()] { self->accept(); });
  }

  // Runs on the listener's strand.
  void close() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    retry_.cancel();
  }

  void close_and_wait() {
    std::promise<void> closed;
    asio::post(strand_, [self = shared_from_this(), &closed] {
      self->close();
      closed.set_value();
    });
    closed.get_future().wait();
  }

 private:
  asio::io_context& io_;
  asio::strand<asio::io_context::executor_type> strand_;
  asio::ip::tcp::acceptor acceptor_;
  asio::steady_timer retry_;
  const ConnectionServices& services_;
  const std::string announced_ip_;
};

LanServer::LanServer(WifiRuntime& runtime, RequestHandler handler)
    : state_work_(kStateWorkThreads),
      services_{runtime, std::move(handler), state_work_.get_executor()},
      work_(asio::make_work_guard(io_)) {
  const unsigned count = std::max(kMinServiceThreads, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { serve_io(io_); });
}

LanServer::~LanServer() {
  work_.reset();
  io_.stop();
  for (auto& t : threads_) t.join();
  state_work_.join();
}

std::optional<std::string> LanServer::open_listener(std::uint16_t port, const std::string& announced_ip) {
  if (listener_) listener_->close_and_wait();
  auto listener = std::make_shared<Listener>(io_, services_, announced_ip);
  auto& acceptor = listener->acceptor();
  if (const auto error = try_bind(acceptor, port)) return bind_error(port, *error);
  asio::error_code ec;
  acceptor.non_blocking(true, ec);
  if (ec) return "Configuration socket impossible : " + platform::error_text(ec);
  listener_ = std::move(listener);
  return std::nullopt;
}

void LanServer::start_accepting() {
  if (listener_) listener_->start();
}

void LanServer::close_listener() {
  if (!listener_) return;
  listener_->close_and_wait();
  listener_.reset();
}

}  // namespace keldra_gymora::lan
