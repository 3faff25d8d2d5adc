/*
 * Logs in through the login route with credentials derived from the account id, as team_account
 * builds them, and returns the token or an empty string when refused.
 */
#include "route_fixture.hpp"

#include "lan/session_routes.hpp"

namespace keldra_gymora::lan::testing {

std::string RouteFixture::login(const std::string& identifiant, const std::string& id) {
  Json body = Json::object();
  body["identifiant"] = identifiant;
  body["pin_hash_hex"] = "pin-" + id;
  body["mot_de_passe_hash_hex"] = "mdp-" + id;
  const RouteResult r = call(route_login, body);
  return r.status == 200 ? r.body["token"].get<std::string>() : std::string();
}

}  // namespace keldra_gymora::lan::testing
