/*
 * Builds the server's two JSON descriptions of itself: the status record returned to the commands
 * and the body of GET /api/wifi/info. Both are read from the WifiState without changing it.
 */
#include "lan/status.hpp"

#include "lan/session_rules.hpp"

namespace keldra_gymora::lan {

Json status_record(const WifiState& state, bool running, std::int64_t now_ms) {
  Json status = Json::object();
  status["actif"] = running;
  status["ip"] = state.ip;
  status["port"] = state.port;
  status["url_base"] = running ? "http://" + state.ip + ":" + std::to_string(state.port) : std::string();
  status["sessions"] = active_sessions(state.sessions, now_ms);
  status["revision"] = state.revision;
  return status;
}

HttpResponse route_info(RouteContext& ctx, const ApiRequest&) {
  Json info = Json::object();
  info["mode_principal"] = true;
  info["app_nom"] = ctx.state.app_nom;
  info["app_version"] = ctx.state.app_version;
  info["structure_nom"] = text_or(ctx.state.structure, "nomOrganisme", "Mon Entreprise");
  info["revision"] = ctx.state.revision;
  info["appareil_maitre"] = ctx.state.appareil_maitre;
  return json_response(200, info);
}

}  // namespace keldra_gymora::lan
