#pragma once
// The routes that open and close sessions: salt, join with an invitation code, login, logout.
// The caller holds the state mutex for the whole route.

#include "lan/http_response.hpp"
#include "lan/route_context.hpp"

namespace keldra_gymora::lan {

HttpResponse route_salt(RouteContext& ctx, const ApiRequest& request);
HttpResponse route_join(RouteContext& ctx, const ApiRequest& request);
HttpResponse route_login(RouteContext& ctx, const ApiRequest& request);
HttpResponse route_logout(RouteContext& ctx, const ApiRequest& request);

}  // namespace keldra_gymora::lan
