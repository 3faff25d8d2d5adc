#pragma once
// The one Wi-Fi runtime record of the process, shared by the Wi-Fi commands and the server threads.

namespace keldra_gymora {

struct WifiRuntime {};

}  // namespace keldra_gymora
