/*
 * Implements the session routes: the salt lookup, joining with an invitation code, signing in and
 * signing out. They run on the shared state that the caller has locked. Attempt limits are
 * consulted before secrets are compared, and each counted failure is committed to disk before its
 * refusal is answered. Invitations go from a matched code to "reservee" on join, then to
 * "consommee" on a successful sign-in that presents the code.
 */
#include "lan/session_routes.hpp"

#include "lan/attempt_limits.hpp"
#include "lan/http_request.hpp"
#include "lan/session_rules.hpp"
#include "lan/text.hpp"
#include "platform/platform.hpp"

namespace keldra_gymora::lan {
namespace {

// Stored identifiers are lower-cased before comparison, so the caller must pass lowered text. The
// first match wins, and a missing identifier never matches a non-empty one.
Json* find_account_by_identifier(WifiState& state, std::string_view lowered_identifier) {
  for (Json& account : state.comptes) {
    if (lowercase(text_or(account, "identifiant")) == lowered_identifier) return &account;
  }
  return nullptr;
}

// An account counts as having a password when its stored hash text is non-empty.
bool has_password(const Json& account) { return !text_or(account, "mot_de_passe_hash_hex").empty(); }

// Equal texts, compared without early exit; texts of different length are unequal.
bool same_secret(std::string_view a, std::string_view b) { return platform::constant_time_equal(a, b); }

// The 429 answer carries a message built from the remaining wait in milliseconds.
HttpResponse too_many_attempts(std::int64_t wait_ms) { return error_response(429, too_many_attempts_message(wait_ms)); }

}  // namespace

// The salt is given only to an active, known account; an unknown identifier answers 404 and a
// revoked account answers 403, and neither counts as an attempt.
HttpResponse route_salt(RouteContext& ctx, const ApiRequest& request) {
  // Trimming and lower-casing let " Alice " and "alice" find the same account.
  const std::string identifier = lowercase(trim(query_value(request.query, "identifiant")));
  const Json* account = find_account_by_identifier(ctx.state, identifier);
  if (account == nullptr) return error_response(404, "Identifiant collaborateur introuvable sur l'appareil maître.");
  if (!is_true(*account, "actif")) return error_response(403, "Ce compte a été révoqué par le Propriétaire.");
  Json answer = Json::object();
  answer["ok"] = true;
  answer["sel_hex"] = text_or(*account, "sel_hex");
  answer["a_mot_de_passe"] = has_password(*account);
  answer["premier_acces"] = is_true(*account, "premier_acces");
  return json_response(200, answer);
}

HttpResponse route_join(RouteContext& ctx, const ApiRequest& request) {
  const Json& body = request.body;
  const std::string code = trim(text_or(body, "code"));
  WifiState& state = ctx.state;
  // While a wait lasts for this client address, no code is compared at all.
  if (const auto wait = invitation_code_wait(state.attempt_limits, request.client_address, ctx.now_ms)) {
    return too_many_attempts(*wait);
  }

  Json* invitation = nullptr;
  // Every candidate's code is compared in constant time; entries that are not objects, or whose
  // code is not text, are skipped. The first match wins.
  for (Json& candidate : state.invitations) {
    const auto it = candidate.is_object() ? candidate.find("code") : candidate.end();
    if (it != candidate.end() && it->is_string() && same_secret(it->get_ref<const std::string&>(), code)) {
      invitation = &candidate;
      break;
    }
  }
  // An unknown code counts against the client address, and that count is committed to disk before
  // the 404 is answered.
  if (invitation == nullptr) {
    count_unknown_invitation_code(state.attempt_limits, request.client_address, ctx.now_ms);
    ctx.commit_state();
    return error_response(404, "Code d'invitation introuvable sur l'appareil maître.");
  }
  if (text_or(*invitation, "statut") == "consommee") return error_response(400, "Cette invitation a déjà été utilisée.");
  const auto expiry = unsigned_at(*invitation, "expire_le_ms");
  // Expiry applies only when both the expiry and the clock are positive. For example, an expiry of
  // 1000 with now_ms 2000 marks the invitation "expiree" and refuses it.
  if (expiry && *expiry > 0 && ctx.now_ms > 0 && *expiry < static_cast<std::uint64_t>(ctx.now_ms)) {
    (*invitation)["statut"] = "expiree";
    state.invitations_modifiees = true;
    return error_response(400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");
  }

  const std::string collaborator_id = text_or(*invitation, "collaborateur_id");
  const std::string invited_identifier = lowercase(text_or(*invitation, "identifiant"));
  const Json* account = nullptr;
  for (const Json& candidate : state.comptes) {
    // The account is matched by collaborator id or by lower-cased identifier, whichever comes
    // first in the list.
    if (text_or(candidate, "id") == collaborator_id || lowercase(text_or(candidate, "identifiant")) == invited_identifier) {
      account = &candidate;
      break;
    }
  }
  if (account == nullptr) return error_response(404, "Compte collaborateur associé introuvable.");
  if (!is_true(*account, "actif")) return error_response(403, "Ce compte collaborateur a été révoqué.");

  (*invitation)["statut"] = "reservee";
  state.invitations_modifiees = true;
  Json answer = Json::object();
  answer["ok"] = true;
  answer["identifiant"] = text_or(*account, "identifiant");
  answer["nom_complet"] = text_or(*account, "nom_complet");
  answer["role"] = text_or(*account, "role", "operateur");
  answer["premier_acces"] = is_true(*account, "premier_acces");
  answer["a_mot_de_passe"] = has_password(*account);
  answer["sel_hex"] = text_or(*account, "sel_hex");
  return json_response(200, answer);
}

// Signs a collaborator in with the PIN hash and, when the account has one, the password hash. On
// first access, the account's salt, PIN and password are also replaced. Matching invitations are
// consumed, and a new session token is returned.
HttpResponse route_login(RouteContext& ctx, const ApiRequest& request) {
  const Json& body = request.body;
  const std::string identifier = lowercase(trim(text_or(body, "identifiant")));
  const std::string pin_hash = text_or(body, "pin_hash_hex");
  const std::string password_hash = text_or(body, "mot_de_passe_hash_hex");
  const std::string new_salt = text_or(body, "nouveau_sel_hex");
  const std::string new_pin_hash = text_or(body, "nouveau_pin_hash_hex");
  const std::string new_password_hash = text_or(body, "nouveau_mdp_hash_hex");
  const std::string invitation_code = trim(text_or(body, "code_invite"));
  const auto label = body.find("device_label");
  const Json device_label = label == body.end() ? Json() : *label;
  WifiState& state = ctx.state;
  AttemptLimits& limits = state.attempt_limits;
  // While a wait lasts, the credentials are not even compared.
  if (const auto wait = sign_in_wait(limits, identifier, request.client_address, ctx.now_ms)) {
    return too_many_attempts(*wait);
  }
  // A failure counts before it is answered, and outlives a restart.
  const auto failed = [&](std::string_view counted_account, std::string_view message) {
    count_failed_sign_in(limits, counted_account, request.client_address, ctx.now_ms);
    ctx.commit_state();
    return error_response(401, message);
  };

  Json* account = find_account_by_identifier(state, identifier);
  // An unknown identifier is counted under an empty account name, so only the address limit grows.
  if (account == nullptr) return failed("", "Identifiant introuvable sur l'appareil maître.");
  // A revoked account answers 403 without counting a failure.
  if (!is_true(*account, "actif")) return error_response(403, "Ce compte collaborateur a été révoqué par le Propriétaire.");
  // An empty PIN hash is refused even if the stored hash is also empty.
  if (pin_hash.empty() || !same_secret(pin_hash, text_or(*account, "pin_hash_hex"))) {
    return failed(identifier, "Code PIN incorrect.");
  }
  // The password is checked only when the account stores one, so a PIN-only account ignores
  // `mot_de_passe_hash_hex`.
  if (has_password(*account) && !same_secret(password_hash, text_or(*account, "mot_de_passe_hash_hex"))) {
    return failed(identifier, "Mot de passe incorrect.");
  }
  // The failure count for this account is reset as soon as both checks pass, even if a later step
  // refuses the sign-in.
  clear_failed_sign_ins(limits, identifier);
  // Drawn before any change, so that a failing random source leaves the account and invitations as they were.
  auto token = new_session_token();
  if (!token) return error_response(500, "Ouverture de session impossible : source aléatoire du système indisponible.");
  if (is_true(*account, "premier_acces")) {
    // A first-access sign-in without all three new values answers 400 and leaves the account
    // unchanged.
    if (new_salt.empty() || new_pin_hash.empty() || new_password_hash.empty()) {
      return error_response(400,
                            "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) "
                            "et votre nouveau PIN à 6 chiffres.");
    }
    (*account)["sel_hex"] = new_salt;
    (*account)["pin_hash_hex"] = new_pin_hash;
    (*account)["mot_de_passe_hash_hex"] = new_password_hash;
    (*account)["premier_acces"] = false;
    state.comptes_modifies = true;
  }
  // Every invitation whose code matches is marked consumed, not just the first.
  if (!invitation_code.empty()) {
    for (Json& invitation : state.invitations) {
      const auto it = invitation.is_object() ? invitation.find("code") : invitation.end();
      if (it != invitation.end() && it->is_string() && same_secret(it->get_ref<const std::string&>(), invitation_code)) {
        invitation["statut"] = "consommee";
        state.invitations_modifiees = true;
      }
    }
  }

  state.sessions.push_back(new_session(*account, device_label, *token, ctx.now_ms));
  // The session is saved without waiting for the disk, unlike the counted failures.
  ctx.save_state();

  Json answer = Json::object();
  answer["ok"] = true;
  answer["token"] = *token;
  answer["compte"] = public_account(*account);
  answer["structure"] = state.structure;
  answer["revision"] = state.revision;
  answer["appareil_maitre"] = state.appareil_maitre;
  return json_response(200, answer);
}

// Revokes the sessions holding the bearer token and answers ok whether or not any session matched.
HttpResponse route_logout(RouteContext& ctx, const ApiRequest& request) {
  revoke_sessions_with_token(ctx.state, request.bearer_token);
  ctx.save_state();
  Json answer = Json::object();
  answer["ok"] = true;
  return json_response(200, answer);
}

}  // namespace keldra_gymora::lan
