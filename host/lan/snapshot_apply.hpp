#pragma once
// Applying a snapshot pushed by the host interface to the server's copy of the shared data.

#include <optional>
#include <string>
#include <string_view>

#include "lan/wifi_state.hpp"

namespace keldra_gymora::lan {

// Checks that `snapshot_json` is JSON; when it is not, returns the parser's message and changes
// nothing. Otherwise takes each known key that has the expected type, applies the queued
// mutations again over the new tables, and raises the revision.
std::optional<std::string> apply_pushed_snapshot(WifiState& state, std::string_view snapshot_json);

// Applies the queued (not yet pulled) mutations to the tables, in queue order.
void reapply_queued_mutations(WifiState& state);

}  // namespace keldra_gymora::lan
