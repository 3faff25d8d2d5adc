#pragma once
// The snapshot read: the shared state as a collaborator sees it. A client that sends If-None-Match
// or Accept-Encoding also gets a validator, a 304 when its copy is current, and gzip when it takes
// it; a client that sends neither gets the plain answer with the four usual headers.
// The caller holds the state mutex for the whole route.

#include <memory>
#include <string>

#include "lan/http_response.hpp"
#include "lan/route_context.hpp"

namespace keldra_gymora::lan {

HttpResponse route_snapshot(RouteContext& ctx, const ApiRequest& request);

// The part of the snapshot answer that every session shares — "structure", "parametres", "tables"
// and "tombstones", then the closing brace — written once per revision and kept in the state.
std::shared_ptr<const std::string> shared_snapshot_text(WifiState& state);

// That part deflated, kept beside it until it is written again.
std::shared_ptr<const DeflatedText> shared_snapshot_gzip(WifiState& state);

}  // namespace keldra_gymora::lan
