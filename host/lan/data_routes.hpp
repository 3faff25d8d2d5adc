#pragma once
// The mutation route: a collaborator's change checked, applied to the shared copy and queued.
// The caller holds the state mutex for the whole route.

#include <cstddef>

#include "lan/http_response.hpp"
#include "lan/route_context.hpp"

namespace keldra_gymora::lan {

inline constexpr std::size_t kMaxAppliedOpUuids = 1000;

HttpResponse route_mutate(RouteContext& ctx, const ApiRequest& request);

}  // namespace keldra_gymora::lan
