#include "lan/router.hpp"

#include <array>
#include <exception>

#include "lan/data_routes.hpp"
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

}  // namespace

bool locks_shared_state(const HttpRequest& request) { return api_entry(request) != nullptr; }

HttpResponse handle_request(WifiRuntime& runtime, const HttpRequest& request) {
  if (request.method == "OPTIONS") return text_response(204, "");
  if (const ApiEntry* found = api_entry(request)) {
    const ApiEntry& entry = *found;
    try {
      // Parsing a body of up to 4 MiB needs no shared data: done before the lock is taken.
      ApiRequest api{request.query, request.bearer_token,
                     entry.reads_body ? parse_body_object(request.body) : Json::object(), request.if_none_match,
                     request.accept_encoding};
      std::lock_guard lock(runtime.mutex);
      RouteContext ctx{runtime.state, runtime.environment.now_ms(), [&runtime] { runtime.save_state_file(); },
                       [&runtime] { runtime.commit_state_file(); }};
      return entry.route(ctx, api);
    } catch (const std::exception&) {
      return error_response(500, "Erreur interne du serveur Wi-Fi local.");
    }
  }
  if (request.method == "GET" || request.method == "HEAD") {
    return interface_file_response(request.path, runtime.environment.files);
  }
  return text_response(405, "Method Not Allowed");
}

}  // namespace keldra_gymora::lan
