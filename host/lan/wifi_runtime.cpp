/*
 * Builds the runtime's real surroundings and moves the state between memory and the state file
 * through the writer.
 */
#include "lan/wifi_runtime.hpp"

#include <chrono>

#include "lan/lan_server.hpp"
#include "platform/platform.hpp"

namespace keldra_gymora {

// Uses wall-clock milliseconds since 1970. The data folder may be absent, which leaves the runtime
// without a state file.
WifiRuntime::WifiRuntime()
    : environment{[] {
                    return std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                        .count();
                  },
                  platform::local_data_folder(), lan::bundle_lookup()} {}

// Defined here, where LanServer is complete, for the unique_ptr member.
WifiRuntime::~WifiRuntime() = default;

std::optional<std::uint64_t> WifiRuntime::save_state_file() {
  const auto path = lan::state_file_path(environment.data_root, state.identifiant_paquet);
  if (!path) return std::nullopt;
  return state_file_writer.submit(*path, lan::state_file_text(state));
}

void WifiRuntime::commit_state_file() {
  if (const auto number = save_state_file()) state_file_writer.wait_written(*number);
}

void WifiRuntime::load_state_file() {
  // Texts still queued must reach the file first, or older content would be read back.
  state_file_writer.flush();
  lan::load_state_file(state, environment.data_root, environment.now_ms());
  state_file_loaded = true;
}

void WifiRuntime::load_state_file_once() {
  if (!state_file_loaded) load_state_file();
}

}  // namespace keldra_gymora
