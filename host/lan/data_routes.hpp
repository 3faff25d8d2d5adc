#pragma once
// The protected routes: reading the shared snapshot and sending a mutation.
// The caller holds the state mutex for the whole route.

#include <memory>
#include <string>

#include "lan/http_response.hpp"
#include "lan/route_context.hpp"

namespace keldra_gymora::lan {

inline constexpr std::size_t kMaxAppliedOpUuids = 1000;

HttpResponse route_snapshot(RouteContext& ctx, const ApiRequest& request);
HttpResponse route_mutate(RouteContext& ctx, const ApiRequest& request);

// The part of the snapshot answer that every session shares — "structure", "tables" and
// "tombstones", then the closing brace — written once per revision and kept in the state.
std::shared_ptr<const std::string> shared_snapshot_text(WifiState& state);

}  // namespace keldra_gymora::lan
