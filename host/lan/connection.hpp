#pragma once
// One accepted connection: read one request within the limits, answer it, close.

#include <functional>

#include <asio.hpp>

#include "lan/http_request.hpp"
#include "lan/http_response.hpp"
#include "lan/wifi_runtime.hpp"

namespace keldra_gymora::lan {

// Turns a request into its answer: the route table in the program, another handler in tests.
using RequestHandler = std::function<HttpResponse(WifiRuntime&, const HttpRequest&)>;

// What every connection of a server shares; lives as long as the server.
struct ConnectionServices {
  WifiRuntime& runtime;
  RequestHandler handle;
  // Where the requests that take the state mutex are handled, so that waiting for it never holds
  // up the threads that move bytes and serve the interface files.
  asio::any_io_executor state_work;
};

// Starts serving an accepted socket; the connection keeps itself alive until it is closed.
// Whatever one of its steps throws closes this connection only, without an answer.
// `announced_ip` is the address the server told collaborators when this listener started.
void serve_connection(asio::ip::tcp::socket socket, const ConnectionServices& services, std::string announced_ip);

}  // namespace keldra_gymora::lan
