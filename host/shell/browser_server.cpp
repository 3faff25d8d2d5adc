/*
 * Serves the window over loopback with asio, all on the thread that runs the io_context.
 * BrowserServer owns a State shared with every connection: the acceptor, settings, presence,
 * bridge and pending launch tokens. accept_next hands each accepted socket to a WindowConnection,
 * which reads the head, checks it against the routes, reads the declared body and dispatches. It
 * then writes the answer, shuts its sending side, drains what the client still sends and closes. A
 * keep-alive connection instead stays open and tells the presence when the page arrives and when
 * it leaves.
 */
#include "shell/browser_server.hpp"

#include "commands/wire.hpp"
#include "lan/http_request.hpp"
#include "lan/http_response.hpp"
#include "platform/platform.hpp"
#include "shell/bundle_file.hpp"
#include "shell/page_bridge.hpp"

#include <array>
#include <chrono>
#include <vector>

namespace keldra_gymora {
namespace {

using lan::HttpResponse;

// The limit applies to each read on its own, so a slow client that keeps sending is never cut off
// by it.
constexpr std::chrono::seconds kReadTimeout{10};
// How long a closed answer waits for the client to finish sending before the socket is closed
// anyway.
constexpr std::chrono::seconds kDrainTimeout{2};
// One buffer per connection, reused by every read.
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::string_view kHeadEnd = "\r\n\r\n";
// The page's EventSource reconnects this soon after a dropped keep-alive (a reload, say).
constexpr std::string_view kKeepAliveHead =
    "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n"
    "retry: 1000\n\n";

HttpResponse plain(int status, std::string text) { return lan::text_response(status, std::move(text)); }

// The same answer for every refused credential, so it never says which check failed.
HttpResponse refused() { return plain(403, "Accès refusé."); }

}  // namespace

std::optional<std::string> random_key() {
  std::array<std::uint8_t, 32> bytes{};
  // No key at all when the random source fails; the caller decides what to do.
  if (!platform::random_bytes(bytes)) return std::nullopt;
  return platform::to_hex(bytes);
}

struct BrowserServer::State {
  // The bridge is given a way to post tasks onto the io_context, so its answers come back on the
  // server's thread.
  State(asio::io_context& io_context, WindowServerSettings s, const CommandTable& table, WindowPresence& p,
        std::function<void()> another)
      : acceptor(io_context),
        settings(std::move(s)),
        presence(p),
        another_window(std::move(another)),
        bridge(std::make_unique<PageBridge>(table, [&io_context](std::function<void()> task) {
          asio::post(io_context, std::move(task));
        })) {}

  // A pending launch token equal to `given`, used up; false when there is none.
  bool use_launch_token(std::string_view given) {
    // A linear scan of the pending tokens. A match is erased, so each token opens the launch
    // address once. A duplicate token is used up one copy at a time.
    for (auto it = launch_tokens.begin(); it != launch_tokens.end(); ++it) {
      if (platform::constant_time_equal(*it, given)) {
        launch_tokens.erase(it);
        return true;
      }
    }
    return false;
  }

  asio::ip::tcp::acceptor acceptor;
  WindowServerSettings settings;
  WindowPresence& presence;
  std::function<void()> another_window;
  std::unique_ptr<PageBridge> bridge;
  std::vector<std::string> launch_tokens;
};

namespace {

// Each asynchronous handler holds a shared_from_this pointer, so the connection lives exactly as
// long as one of its operations is pending.
class WindowConnection : public std::enable_shared_from_this<WindowConnection> {
 public:
  WindowConnection(asio::ip::tcp::socket socket, std::shared_ptr<BrowserServer::State> state)
      : socket_(std::move(socket)), timer_(socket_.get_executor()), state_(std::move(state)) {}

  void start() { read_head(); }

 private:
  using State = BrowserServer::State;

  // A read that makes no progress in time is cancelled, which ends the connection.
  void arm_timer(std::chrono::seconds limit) {
    timer_.expires_after(limit);
    timer_.async_wait([self = shared_from_this()](const asio::error_code& ec) {
      if (ec) return;
      asio::error_code ignored;
      self->socket_.cancel(ignored);
    });
  }

  void read_head() {
    arm_timer(kReadTimeout);
    socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
      self->timer_.cancel();
      if (ec) return self->close();
      // The search resumes three bytes before the old end, so a "\r\n\r\n" split across two reads
      // is still found. With 100 bytes received, the search starts at 97.
      const std::size_t searched_from = self->received_.size() >= 3 ? self->received_.size() - 3 : 0;
      self->received_.append(self->chunk_.data(), n);
      const auto head_end = lan::find_head_end(self->received_, searched_from);
      if (!head_end) {
        // A head that grows past the limit without an end is closed with no answer at all.
        if (self->received_.size() > lan::kMaxHeadBytes) return self->close();
        return self->read_head();
      }
      self->on_head(*head_end);
    });
  }

  void on_head(std::size_t head_end) {
    const std::string_view head = std::string_view(received_).substr(0, head_end);
    auto request = lan::parse_request_head(head);
    // The length is read before the route, so a malformed Content-Length is a 400 even on routes
    // that need no body.
    const auto length = declared_length(header_value(head, "content-length"));
    if (!request || !length) return send(plain(400, "Requête illisible."));
    route_ = route_of(request->method, request->path);
    const RequestCredentials credentials{request->host, request->origin, header_value(head, "cookie"),
                                         request->bearer_token};
    // The credentials are checked before the size, so an unauthorised request gets 403 whatever
    // length it declares.
    if (!may_take(route_, credentials, state_->settings.keys, state_->settings.port)) return send(refused());
    if (*length > wire::kMaxRequestBytes) return send(plain(400, "Requête trop volumineuse."));
    request_ = std::move(*request);
    cookies_ = credentials.cookies;
    body_length_ = *length;
    // Bytes read past the head are kept up to the declared length. substr clamps when fewer
    // arrived, and anything beyond is dropped, so one connection serves one request.
    body_ = received_.substr(head_end + kHeadEnd.size(), body_length_);
    // The head and any extra bytes are no longer needed once the body has been taken out of them.
    received_.clear();
    if (body_.size() < body_length_) return read_body();
    dispatch();
  }

  void read_body() {
    arm_timer(kReadTimeout);
    socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](const asio::error_code& ec, std::size_t n) {
      self->timer_.cancel();
      if (ec) return self->close();
      // Bytes past the declared length are discarded rather than added to the body.
      self->body_.append(self->chunk_.data(), std::min(n, self->body_length_ - self->body_.size()));
      if (self->body_.size() < self->body_length_) return self->read_body();
      self->dispatch();
    });
  }

  void dispatch() {
    switch (route_) {
      case WindowRoute::launch: return send(launch());
      case WindowRoute::bridge_call: return call_bridge();
      case WindowRoute::keep_alive: return hold_keep_alive();
      case WindowRoute::another_window:
        // The other start's window is opened synchronously, before its request gets its empty 204
        // answer.
        state_->another_window();
        return send(plain(204, ""));
      case WindowRoute::bundle_file: return send(bundle());
      case WindowRoute::wrong_method: return send(plain(405, "Méthode non prise en charge."));
    }
  }

  // The token is used up; a page that already holds the session (a second load of the launch
  // address) goes on to the interface as well.
  HttpResponse launch() {
    const std::string given = lan::query_value(request_.query, kLaunchParameter);
    // The session check reuses the bridge's rule on this request's own Host, Origin and cookie,
    // with no bearer token.
    const bool has_session =
        cookies_ && may_take(WindowRoute::bridge_call, {request_.host, request_.origin, cookies_, {}},
                             state_->settings.keys, state_->settings.port);
    // A missing token is always refused. Otherwise a pending token is used up first, and failing
    // that a session the page already holds is enough.
    if (given.empty() || (!state_->use_launch_token(given) && !has_session)) {
      return plain(403, "Lien d'ouverture périmé : relancez KELDRA Gymora.");
    }
    // 303 sends the browser on to "/" carrying both cookies, so the token stays out of the address
    // it ends at.
    HttpResponse response = plain(303, "");
    response.extra_headers = {{"Location", "/"},
                              {"Set-Cookie", session_cookie_header(state_->settings.keys.session)},
                              {"Set-Cookie", window_cookie_header(state_->settings.system_label)}};
    return response;
  }

  HttpResponse bundle() {
    const assets::Asset* file = bundle_file(request_.path);
    // A path the bundle does not hold gets a plain 404.
    if (file == nullptr) return plain(404, "interface absente du programme");
    HttpResponse response{200, std::string(file->content_type), {}};
    response.body.append_static(
        std::string_view(reinterpret_cast<const char*>(file->bytes.data()), file->bytes.size()));
    response.extra_headers = {{"Content-Security-Policy", state_->settings.content_security_policy},
                              {"X-Content-Type-Options", "nosniff"}};
    // For HEAD the head is built from the same response, and only the body is left unsent.
    response.body_withheld = request_.method == "HEAD";
    return response;
  }

  void call_bridge() {
    // Once the destructor has reset the bridge, a late call is closed with no answer.
    if (!state_->bridge) return close();
    state_->bridge->handle(body_, [self = shared_from_this()](std::string answer) {
      HttpResponse response{200, std::string(lan::kJsonType), {}};
      response.body.append(std::move(answer));
      self->send(std::move(response));
    });
  }

  // Held open until the page goes; the page's presence is what keeps the host running.
  void hold_keep_alive() {
    // The page counts as arrived only once the event-stream head has been written. A failed write
    // never touches the presence.
    asio::async_write(socket_, asio::buffer(kKeepAliveHead), [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
      if (ec) return self->close();
      self->state_->presence.page_arrived();
      // Marks this connection as the one whose close must report page_left.
      self->holding_ = true;
      self->wait_for_page_to_leave();
    });
  }

  // Anything the page sends is read and dropped. The first error, usually the page closing, ends
  // the wait.
  void wait_for_page_to_leave() {
    socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
      if (!ec) return self->wait_for_page_to_leave();
      self->close();
    });
  }

  // The buffers point into response_ and head_, both members, so they must stay unchanged until
  // the write completes.
  void send(HttpResponse response) {
    response_ = std::move(response);
    head_ = lan::response_head(response_);
    buffers_ = {asio::buffer(head_)};
    if (!response_.body_withheld) {
      for (const auto piece : response_.body.pieces()) buffers_.push_back(asio::buffer(piece.data(), piece.size()));
    }
    asio::async_write(socket_, buffers_, [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
      if (ec) return self->close();
      self->drain();
    });
  }

  // After the answer, what the client may still send (a refused body) is read and dropped until it
  // closes, so that closing does not reset the connection under the answer.
  void drain() {
    asio::error_code ignored;
    // Shutting only the sending side tells the client the answer is complete while its remaining
    // bytes are still read.
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    arm_timer(kDrainTimeout);
    drain_more();
  }

  void drain_more() {
    socket_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](const asio::error_code& ec, std::size_t) {
      // Reads until the client closes or the drain timer cancels the read.
      if (!ec) return self->drain_more();
      self->close();
    });
  }

  void close() {
    // The flag makes close run its work once, even when several handlers end in it.
    if (closed_) return;
    closed_ = true;
    timer_.cancel();
    asio::error_code ignored;
    socket_.close(ignored);
    // Only a keep-alive that was held reports its page leaving, and only once, at the moment of
    // closing.
    if (holding_) state_->presence.page_left(WindowPresence::Clock::now());
  }

  asio::ip::tcp::socket socket_;
  asio::steady_timer timer_;
  std::shared_ptr<State> state_;
  std::array<char, kChunkBytes> chunk_{};
  std::string received_;
  lan::HttpRequest request_;
  std::optional<std::string> cookies_;
  WindowRoute route_ = WindowRoute::wrong_method;
  std::size_t body_length_ = 0;
  std::string body_;
  HttpResponse response_;
  std::string head_;
  std::vector<asio::const_buffer> buffers_;
  bool holding_ = false;
  bool closed_ = false;
};

void accept_next(const std::shared_ptr<BrowserServer::State>& state) {
  state->acceptor.async_accept([state](const asio::error_code& ec, asio::ip::tcp::socket socket) {
    // A closed acceptor ends the loop here without arming another accept.
    if (!state->acceptor.is_open()) return;
    // A failed accept skips that connection only, and accepting goes on.
    if (!ec) std::make_shared<WindowConnection>(std::move(socket), state)->start();
    accept_next(state);
  });
}

}  // namespace

BrowserServer::BrowserServer(asio::io_context& io, WindowServerSettings settings, const CommandTable& table,
                             WindowPresence& presence, std::function<void()> another_window)
    : state_(std::make_shared<State>(io, std::move(settings), table, presence, std::move(another_window))) {}

BrowserServer::~BrowserServer() {
  asio::error_code ignored;
  // Closing the acceptor first stops new connections; connections already open keep their own
  // share of the state.
  state_->acceptor.close(ignored);
  // The bridge's workers finish here, while the io_context they answer through still exists.
  state_->bridge.reset();
}

std::optional<asio::error_code> BrowserServer::listen() {
  auto& acceptor = state_->acceptor;
  // Bound to the loopback address only, at exactly the port in the settings; no other port is
  // tried.
  const asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), state_->settings.port);
  asio::error_code ec;
  acceptor.open(endpoint.protocol(), ec);
#if defined(_WIN32)
  // Nobody else may bind the same port beside this listener (Windows otherwise lets a program share it).
  if (!ec) acceptor.set_option(asio::detail::socket_option::boolean<SOL_SOCKET, SO_EXCLUSIVEADDRUSE>(true), ec);
#else
  // Lets a restarted window take its port back while old connections linger in TIME_WAIT.
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
#endif
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  // A failure at any step closes the acceptor and returns that step's error, so listen may be
  // called again.
  if (ec) {
    asio::error_code ignored;
    acceptor.close(ignored);
    return ec;
  }
  accept_next(state_);
  return std::nullopt;
}

std::optional<std::string> BrowserServer::new_launch_token() {
  auto token = random_key();
  // Each token stays pending until a launch request uses it up.
  if (token) state_->launch_tokens.push_back(*token);
  return token;
}

}  // namespace keldra_gymora
