/*
 * Matches each request against a fixed table of seven API routes, and falls back to the interface
 * files for GET and HEAD. Before any of this, the request's host and origin must name this server.
 * An API route's body is parsed outside the lock, then the route runs under the state mutex. If
 * the route asked for a commit, the answer waits for the disk only after the mutex is released.
 */
#include "lan/router.hpp"

#include <array>
#include <exception>

#include "lan/data_routes.hpp"
#include "lan/host_check.hpp"
#include "lan/session_routes.hpp"
#include "lan/snapshot_route.hpp"
#include "lan/status.hpp"

namespace keldra_gymora::lan {
namespace {

using ApiRoute = HttpResponse (*)(RouteContext&, const ApiRequest&);

struct ApiEntry {
  std::string_view method;
  std::string_view path;
  ApiRoute route;
  bool reads_body;
};

// The lookup is linear and needs an exact method and path; `reads_body` decides whether the body
// is parsed at all, so the GET routes see an empty object.
constexpr std::array<ApiEntry, 7> kApiRoutes{{
    {"GET", "/api/wifi/info", route_info, false},
    {"GET", "/api/wifi/salt", route_salt, false},
    {"POST", "/api/wifi/rejoindre", route_join, true},
    {"POST", "/api/wifi/login", route_login, true},
    {"POST", "/api/wifi/logout", route_logout, false},
    {"GET", "/api/wifi/snapshot", route_snapshot, false},
    {"POST", "/api/wifi/mutate", route_mutate, true},
}};

const ApiEntry* api_entry(const HttpRequest& request) {
  for (const ApiEntry& entry : kApiRoutes) {
    if (entry.method == request.method && entry.path == request.path) return &entry;
  }
  return nullptr;
}

// Runs an API route under the state mutex. When the route commits the state file, the answer waits
// for the disk after the mutex is released: changes arriving meanwhile share the same write.
HttpResponse run_api_route(WifiRuntime& runtime, const ApiEntry& entry, const HttpRequest& request) {
  // Parsing a body of up to 4 MiB needs no shared data: done before the lock is taken.
  const ApiRequest api{request.query,
                       request.bearer_token,
                       entry.reads_body ? parse_body_object(request.body) : Json::object(),
                       request.if_none_match,
                       request.accept_encoding,
                       request.addresses.client};
  // This is set only when the route called `commit_state`, to the value `save_state_file`
  // returned; `wait_written` waits on that value.
  std::optional<std::uint64_t> committed;
  HttpResponse response;
  {
    std::lock_guard lock(runtime.mutex);
    // The request time is read once, under the lock, so every step of a route uses the same
    // now_ms.
    RouteContext ctx{runtime.state, runtime.environment.now_ms(), [&runtime] { runtime.save_state_file(); },
                     [&runtime, &committed] { committed = runtime.save_state_file(); }};
    response = entry.route(ctx, api);
  }
  // Waiting here, outside the lock, lets other requests change and save the state meanwhile.
  if (committed) runtime.state_file_writer.wait_written(*committed);
  return response;
}

}  // namespace

// This uses the same lookup as `handle_request`, so it is true exactly for the method and path
// pairs that run under the mutex.
bool locks_shared_state(const HttpRequest& request) { return api_entry(request) != nullptr; }

HttpResponse handle_request(WifiRuntime& runtime, const HttpRequest& request) {
  const OwnAddresses own{{request.addresses.server, request.addresses.announced}, request.addresses.port};
  // The host check comes first, so even OPTIONS and file requests naming another site are refused
  // with 403.
  if (!addressed_to_this_server(request.host, request.origin, own)) {
    return error_response(403, "Adresse de requête non autorisée pour l'appareil maître.");
  }
  if (request.method == "OPTIONS") return text_response(204, "");
  if (const ApiEntry* found = api_entry(request)) {
    // An exception thrown by a route becomes a 500; the lock guard has already released the mutex
    // while the stack unwound.
    try {
      return run_api_route(runtime, *found, request);
    } catch (const std::exception&) {
      return error_response(500, "Erreur interne du serveur Wi-Fi local.");
    }
  }
  // Any other path is served as an interface file without taking the state mutex; an unknown API
  // path such as GET /api/wifi/x lands here too.
  if (request.method == "GET" || request.method == "HEAD") {
    return interface_file_response(request.path, runtime.environment.files);
  }
  return text_response(405, "Method Not Allowed");
}

}  // namespace keldra_gymora::lan
