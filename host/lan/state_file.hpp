#pragma once
// wifi_state.json: the sessions, the applied operation identifiers and the revision, kept across
// restarts of the program under the local application data folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lan/wifi_state.hpp"

namespace keldra_gymora::lan {

// <data root>/KELDRA/<cleaned package identifier>/wifi_state.json; nothing without a data root.
std::optional<std::filesystem::path> state_file_path(const std::optional<std::filesystem::path>& data_root,
                                                     std::string_view identifiant_paquet);

// {"sessions":[…],"applied_op_uuids":[…],"revision":n}
std::string state_file_text(const WifiState& state);

// Takes from a saved text the sessions still valid at `now_ms`, the operation identifiers and a
// larger revision; text that is not such an object leaves the state unchanged.
void apply_state_file_text(WifiState& state, std::string_view text, std::int64_t now_ms);

// Writes the file atomically (a temporary file in the same folder, then a rename); failures are silent.
void save_state_file(const WifiState& state, const std::optional<std::filesystem::path>& data_root);

// Reads the file if it exists and is readable; failures are silent.
void load_state_file(WifiState& state, const std::optional<std::filesystem::path>& data_root, std::int64_t now_ms);

}  // namespace keldra_gymora::lan
