#pragma once
// A shared state with a small team, and calls of the API routes against it at a chosen time.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "lan/http_request.hpp"
#include "lan/http_response.hpp"
#include "lan/json.hpp"
#include "lan/route_context.hpp"
#include "lan/state_file.hpp"

namespace keldra_gymora::lan::testing {

struct RouteResult {
  int status;
  Json body;
};

// Hashes are plain texts to the server: the browser derives them.
inline Json team_account(const std::string& id, const std::string& identifiant, const std::string& role,
                         bool with_password = true) {
  Json a = Json::object();
  a["id"] = id;
  a["identifiant"] = identifiant;
  a["nom_complet"] = "Nom " + identifiant;
  a["role"] = role;
  a["sel_hex"] = "sel-" + id;
  a["pin_hash_hex"] = "pin-" + id;
  a["mot_de_passe_hash_hex"] = with_password ? "mdp-" + id : "";
  a["actif"] = true;
  a["premier_acces"] = false;
  return a;
}

class RouteFixture {
 public:
  static constexpr std::int64_t kStart = 1'700'000'000'000;

  RouteFixture() {
    state.comptes = Json::array({team_account("c-own", "Proprietaire", "proprietaire"),
                                 team_account("c-ges", "gestion", "gestionnaire"),
                                 team_account("c-op", "caisse", "operateur"),
                                 team_account("c-lec", "lecture", "lecteur")});
  }

  // The body goes through its text, as it would arrive.
  RouteResult call(HttpResponse (*route)(RouteContext&, const ApiRequest&), const Json& body = Json::object(),
                   const std::string& token = "", const std::string& query = "") {
    const ApiRequest request{query, token, parse_body_object(to_text(body)), std::nullopt, std::nullopt, client_address};
    const auto save = [this] { save_state_file(state, data_root); };
    RouteContext ctx{state, now, save, save};
    const HttpResponse r = route(ctx, request);
    return {r.status, Json::parse(r.body.flatten())};
  }

  // Logs in an account whose credentials are those of team_account(); the session token.
  std::string login(const std::string& identifiant, const std::string& id);

  WifiState state;
  std::int64_t now = kStart;
  std::string client_address = "192.168.1.50";
  std::optional<std::filesystem::path> data_root;
};

}  // namespace keldra_gymora::lan::testing
