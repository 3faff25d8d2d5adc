#pragma once
// What the server tells about itself: the status record of the commands and GET /api/wifi/info.

#include <cstdint>

#include "lan/http_response.hpp"
#include "lan/route_context.hpp"

namespace keldra_gymora::lan {

// actif, ip, port, url_base, sessions (active ones), revision
Json status_record(const WifiState& state, bool running, std::int64_t now_ms);

HttpResponse route_info(RouteContext& ctx, const ApiRequest& request);

}  // namespace keldra_gymora::lan
