#pragma once
// One accepted connection: read one request within the limits, answer it, close.

#include <asio.hpp>

#include "lan/wifi_runtime.hpp"

namespace keldra_gymora::lan {

// Starts serving an accepted socket; the connection keeps itself alive until it is closed.
void serve_connection(asio::ip::tcp::socket socket, WifiRuntime& runtime);

}  // namespace keldra_gymora::lan
