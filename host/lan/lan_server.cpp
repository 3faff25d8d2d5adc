#include "lan/lan_server.hpp"

#include <algorithm>
#include <chrono>
#include <future>

#include "lan/connection.hpp"

namespace keldra_gymora::lan {
namespace {

constexpr std::chrono::milliseconds kAcceptRetryDelay{60};
// Connections are served by a few threads; a slow or silent client holds a socket, not a thread.
constexpr unsigned kMinServiceThreads = 2;
// Requests that take the state mutex run one at a time under it; a second thread reads the next
// one's body meanwhile.
constexpr std::size_t kStateWorkThreads = 2;

std::optional<std::string> try_bind(asio::ip::tcp::acceptor& acceptor, std::uint16_t port) {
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
  return ec.message();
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

std::vector<std::uint16_t> candidate_ports(std::uint16_t requested_port) {
  const unsigned start = requested_port == 0 ? kDefaultPort : requested_port;
  const unsigned end = std::min(start + kPortsTried, 65535u);
  std::vector<std::uint16_t> ports;
  for (unsigned p = start; p < end; ++p) ports.push_back(static_cast<std::uint16_t>(p));
  return ports;
}

class LanServer::Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(asio::io_context& io, const ConnectionServices& services)
      : io_(io), strand_(asio::make_strand(io)), acceptor_(strand_), retry_(strand_), services_(services) {}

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
        serve_connection(std::move(socket), self->services_);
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

std::variant<std::uint16_t, std::string> LanServer::open_listener(std::uint16_t requested_port) {
  if (listener_) listener_->close_and_wait();
  auto listener = std::make_shared<Listener>(io_, services_);
  auto& acceptor = listener->acceptor();
  bool bound = false;
  for (const std::uint16_t port : candidate_ports(requested_port)) {
    if (!try_bind(acceptor, port)) {
      bound = true;
      break;
    }
  }
  if (!bound) {
    if (const auto error = try_bind(acceptor, 0)) return "Impossible d'ouvrir le port Wi-Fi local : " + *error;
  }
  asio::error_code ec;
  const auto endpoint = acceptor.local_endpoint(ec);
  if (ec) return "Adresse locale indisponible : " + ec.message();
  acceptor.non_blocking(true, ec);
  if (ec) return "Configuration socket impossible : " + ec.message();
  listener_ = std::move(listener);
  return endpoint.port();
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
