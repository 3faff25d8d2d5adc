#include "lan/wifi_runtime.hpp"

#include <chrono>

#include "lan/lan_server.hpp"
#include "platform/platform.hpp"

namespace keldra_gymora {

WifiRuntime::WifiRuntime()
    : environment{[] {
                    return std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                        .count();
                  },
                  platform::local_data_folder(), lan::bundle_lookup()} {}

WifiRuntime::~WifiRuntime() = default;

void WifiRuntime::save_state_file() {
  if (const auto path = lan::state_file_path(environment.data_root, state.identifiant_paquet)) {
    state_file_writer.submit(*path, lan::state_file_text(state));
  }
}

void WifiRuntime::commit_state_file() {
  save_state_file();
  state_file_writer.flush();
}

}  // namespace keldra_gymora
