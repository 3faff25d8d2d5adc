#pragma once
// The route table of the Wi-Fi server: a parsed request in, an answer out.

#include "lan/http_request.hpp"
#include "lan/http_response.hpp"
#include "lan/wifi_runtime.hpp"

namespace keldra_gymora::lan {

// A request naming another site than this server answers 403; OPTIONS answers 204; the API routes
// run under the state mutex; GET and HEAD of other paths serve the interface files without it; any
// other method answers 405.
HttpResponse handle_request(WifiRuntime& runtime, const HttpRequest& request);

// True for the API routes, whose handling takes the state mutex.
bool locks_shared_state(const HttpRequest& request);

}  // namespace keldra_gymora::lan
