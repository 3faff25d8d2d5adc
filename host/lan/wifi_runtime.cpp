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

}  // namespace keldra_gymora
