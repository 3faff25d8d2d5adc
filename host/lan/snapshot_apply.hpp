#pragma once
// Applying a snapshot pushed by the host interface to the server's copy of the shared data.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "lan/wifi_state.hpp"

namespace keldra_gymora::lan {

// A pushed snapshot as read from its text: each known key that has its expected type.
struct PushedSnapshot {
  std::optional<std::string> app_nom;
  std::optional<std::string> app_version;
  std::optional<std::string> identifiant_paquet;
  std::optional<Json> structure;
  std::optional<Json> parametres;
  std::optional<Json> comptes;
  std::optional<Json> invitations;
  std::optional<std::map<std::string, SharedTable>> tables;
  std::optional<Json> tombstones;
};

// Reads a snapshot without touching the state, so that megabytes of records are parsed before the
// state is locked. A leading UTF-8 byte-order mark is skipped. Not JSON: the parser's message.
std::variant<PushedSnapshot, std::string> read_pushed_snapshot(std::string_view snapshot_json);

// Takes the snapshot's keys into the state, applies the queued mutations again over new tables,
// and raises the revision. The values replaced are left in `snapshot`, to be freed once the state
// is unlocked.
void swap_in_snapshot(WifiState& state, PushedSnapshot& snapshot);

// Both steps at once; the parser's message when the text is not JSON (nothing changed then).
std::optional<std::string> apply_pushed_snapshot(WifiState& state, std::string_view snapshot_json);

// Applies the queued (not yet pulled) mutations to the tables, in queue order.
void reapply_queued_mutations(WifiState& state);

}  // namespace keldra_gymora::lan
