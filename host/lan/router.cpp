#include "lan/router.hpp"

#include <array>
#include <exception>

#include "lan/data_routes.hpp"
#include "lan/session_routes.hpp"
#include "lan/status.hpp"

namespace keldra_gymora::lan {
namespace {

using ApiRoute = HttpResponse (*)(RouteContext&, const HttpRequest&);

struct ApiEntry {
  std::string_view method;
  std::string_view path;
  ApiRoute route;
};

constexpr std::array<ApiEntry, 7> kApiRoutes{{
    {"GET", "/api/wifi/info", route_info},
    {"GET", "/api/wifi/salt", route_salt},
    {"POST", "/api/wifi/rejoindre", route_join},
    {"POST", "/api/wifi/login", route_login},
    {"POST", "/api/wifi/logout", route_logout},
    {"GET", "/api/wifi/snapshot", route_snapshot},
    {"POST", "/api/wifi/mutate", route_mutate},
}};

}  // namespace

HttpResponse handle_request(WifiRuntime& runtime, const HttpRequest& request) {
  if (request.method == "OPTIONS") return text_response(204, "");
  for (const ApiEntry& entry : kApiRoutes) {
    if (entry.method != request.method || entry.path != request.path) continue;
    try {
      std::lock_guard lock(runtime.mutex);
      RouteContext ctx{runtime.state, runtime.environment.now_ms(), [&runtime] { runtime.save_state_file(); }};
      return entry.route(ctx, request);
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
