#pragma once
// What an API route works on: the shared state (locked by the caller for the whole route), the time
// of the request and where the state file lives.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "lan/wifi_state.hpp"

namespace keldra_gymora::lan {

struct RouteContext {
  WifiState& state;
  std::int64_t now_ms;  // milliseconds since 1970-01-01 UTC
  const std::optional<std::filesystem::path>& data_root;
};

// A refusal: HTTP status and the French message of the answer's `erreur`.
struct RouteError {
  int status;
  std::string message;
};

}  // namespace keldra_gymora::lan
