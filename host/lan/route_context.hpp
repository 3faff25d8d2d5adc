#pragma once
// What an API route works on: the shared state (locked by the caller for the whole route), the time
// of the request and how the state file is saved.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "lan/wifi_state.hpp"

namespace keldra_gymora::lan {

struct RouteContext {
  WifiState& state;
  std::int64_t now_ms;  // milliseconds since 1970-01-01 UTC
  // Saves the state file from the state as it is now (called with the state locked).
  std::function<void()> save_state;
  // The same, and the answer waits until the file is on the disk (the state unlocked meanwhile):
  // an accepted change is answered only when it would outlive a power cut.
  std::function<void()> commit_state;
};

// What an API route reads from its request.
struct ApiRequest {
  std::string query;
  std::string bearer_token;
  // The body as a JSON object ({} when it is not one), parsed before the state is locked.
  Json body = Json::object();
  // Read by the snapshot route: validator and codings the client asked for, when it sent them.
  std::optional<std::string> if_none_match = std::nullopt;
  std::optional<std::string> accept_encoding = std::nullopt;
  // The collaborator's address, which the attempt limits count by.
  std::string client_address = {};
};

// A refusal: HTTP status and the French message of the answer's `erreur`.
struct RouteError {
  int status;
  std::string message;
};

}  // namespace keldra_gymora::lan
