#pragma once
// One HTTPS GET with the system's HTTP client: HTTPS only; each redirect is checked before it is followed.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keldra_gymora::platform {

struct HttpsRequest {
  std::string url;
  std::chrono::seconds time_limit{0};  // for the whole transfer, redirects included
  std::string user_agent;
  std::vector<std::string> headers;
  // When set, the body goes to it piece by piece instead of memory; false stops the transfer (a
  // transfer error). An exception it throws stops the transfer and leaves https_get.
  std::function<bool(std::string_view)> receive;
  // An HTTP status of 400 or more counts as a transfer failure.
  bool fail_on_http_error = false;
  // A body kept in memory stops being received past this many bytes (body_over_limit).
  std::optional<std::size_t> body_limit;
  // Asked about each redirect target before anything is sent there; without it no redirect is followed.
  std::function<bool(std::string_view)> redirect_allowed;
  // More redirects than this in one transfer make it fail.
  int max_redirects = 0;
  // Asked while the transfer runs, at least once a second even when nothing arrives; true stops it
  // (a transfer error).
  std::function<bool()> stop_asked;
};

struct HttpsResponse {
  // The transfer could not begin (no client): the system's description.
  std::optional<std::string> start_error;
  // The transfer began and failed (connection, TLS, time limit, HTTP error when refused): its description.
  std::optional<std::string> transfer_error;
  long status = 0;
  std::string body;       // empty when given to a receiver
  bool body_over_limit = false;  // the transfer was stopped there; body holds what came before
  // A redirect target that redirect_allowed refused: it was never contacted.
  std::optional<std::string> refused_redirect;
};

HttpsResponse https_get(const HttpsRequest& request);

}  // namespace keldra_gymora::platform
