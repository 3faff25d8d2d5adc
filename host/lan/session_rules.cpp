/*
 * Keeps collaborator sessions as JSON objects in the state's session list and decides from their
 * expiry, idle time and revocation flag whether each may still be used. check_session is the gate
 * for protected requests. It finds the session by its token, revokes it in place when it has
 * expired, idled out or lost its active account, and otherwise moves its activity time to now. The
 * revocation helpers only set the "revoquee" flag and never remove records, so session_is_active
 * and check_session both refuse those sessions afterwards.
 */
#include "lan/session_rules.hpp"

#include <array>

#include "lan/text.hpp"
#include "platform/platform.hpp"

namespace keldra_gymora::lan {
namespace {

// A session with no activity time counts as used just now. A clock that went backwards gives 0, so
// idle time is never negative. Example: last 1000, now 301001 gives 300001, just over
// kSessionIdleMs.
std::int64_t idle_ms(const Json& session, std::int64_t now_ms) {
  const auto last = integer_at(session, "derniere_activite_ms").value_or(now_ms);
  return now_ms > last ? now_ms - last : 0;
}

// A non-object, a missing key or a non-string value never matches, so a record without a text
// token cannot be reached by any presented token.
bool same_secret(const Json& object, std::string_view key, std::string_view presented) {
  const auto it = object.is_object() ? object.find(key) : object.end();
  return it != object.end() && it->is_string() &&
         platform::constant_time_equal(it->get_ref<const std::string&>(), presented);
}

// Returns the first match as a pointer into state.comptes, usable only until that array is changed
// or replaced.
Json* find_account_by_id(WifiState& state, std::string_view id) {
  for (Json& account : state.comptes) {
    if (text_or(account, "id") == id) return &account;
  }
  return nullptr;
}

}  // namespace

// A missing expiry makes the session inactive. An expiry equal to now already counts as inactive,
// while an idle time of exactly kSessionIdleMs still counts as active.
bool session_is_active(const Json& session, std::int64_t now_ms) {
  const auto expiry = integer_at(session, "expire_le_ms");
  return !is_true(session, "revoquee") && expiry && *expiry > now_ms && idle_ms(session, now_ms) <= kSessionIdleMs;
}

Json active_sessions(const Json& sessions, std::int64_t now_ms) {
  Json active = Json::array();
  for (const Json& session : sessions) {
    if (session_is_active(session, now_ms)) active.push_back(session);
  }
  return active;
}

// The account's display fields are copied now and are not refreshed later. The role defaults to
// "operateur", and a label that is not a string gets the fixed default text. The expiry is fixed
// at creation plus kSessionLifetimeMs and activity never extends it.
Json new_session(const Json& account, const Json& device_label, std::string token, std::int64_t now_ms) {
  Json session = Json::object();
  session["token"] = std::move(token);
  session["compte_id"] = text_or(account, "id");
  session["identifiant"] = text_or(account, "identifiant");
  session["nom_complet"] = text_or(account, "nom_complet");
  session["role"] = text_or(account, "role", "operateur");
  session["device_label"] = device_label.is_string()
                                ? first_characters(device_label.get_ref<const std::string&>(), kDeviceLabelMaxChars)
                                : std::string("Appareil collaborateur");
  session["cree_le_ms"] = now_ms;
  session["derniere_activite_ms"] = now_ms;
  session["expire_le_ms"] = now_ms + kSessionLifetimeMs;
  session["revoquee"] = false;
  return session;
}

std::optional<std::string> new_session_token() {
  std::array<std::uint8_t, 32> bytes{};
  if (!platform::random_bytes(bytes)) return std::nullopt;
  return platform::to_hex(bytes);
}

// The account is taken by value, so the stored account keeps its salt and hashes. Erasing a key
// that is absent does nothing.
Json public_account(Json account) {
  if (account.is_object()) {
    account.erase("sel_hex");
    account.erase("pin_hash_hex");
    account.erase("mot_de_passe_hash_hex");
  }
  return account;
}

// The first session whose token matches is the one checked. The writes below go through a pointer
// into state.sessions, so a revocation made during a refused check persists for later requests.
std::variant<Json, RouteError> check_session(WifiState& state, std::string_view token, std::int64_t now_ms) {
  if (token.empty()) return RouteError{401, "Jeton de session manquant."};
  Json* session = nullptr;
  for (Json& candidate : state.sessions) {
    if (same_secret(candidate, "token", token)) {
      session = &candidate;
      break;
    }
  }
  if (session == nullptr) return RouteError{401, "Session inconnue ou expirée."};
  // The revocation flag is tested before expiry, so a session revoked by the owner reports that
  // reason even if it has also expired.
  if (is_true(*session, "revoquee")) return RouteError{401, "Session révoquée par le Propriétaire."};
  const auto expiry = integer_at(*session, "expire_le_ms");
  // A missing expiry counts as expired. The session is marked revoked, so later checks stop at the
  // flag above.
  if (!expiry || *expiry < now_ms) {
    (*session)["revoquee"] = true;
    return RouteError{401, "Session expirée (durée maximale de 24 heures atteinte)."};
  }
  // Example: last activity at 100000 and now 400001 gives an idle time of 300001, which is over
  // 300000, so the session is revoked.
  if (idle_ms(*session, now_ms) > kSessionIdleMs) {
    (*session)["revoquee"] = true;
    return RouteError{401, "Session expirée après 5 minutes d'inactivité."};
  }
  const Json* account = find_account_by_id(state, text_or(*session, "compte_id"));
  // An account missing from comptes is refused without revoking the session.
  // revoke_sessions_without_active_account is what revokes it.
  if (account == nullptr) return RouteError{401, "Compte collaborateur introuvable."};
  if (!is_true(*account, "actif")) {
    (*session)["revoquee"] = true;
    return RouteError{401, "Ce compte a été révoqué par le Propriétaire."};
  }
  (*session)["derniere_activite_ms"] = now_ms;
  // This is the full stored account, secrets included; callers strip it with public_account before
  // sending it.
  return *account;
}

// Runs after comptes is replaced. Sessions stay in the list, only flagged.
void revoke_sessions_without_active_account(WifiState& state) {
  for (Json& session : state.sessions) {
    if (!session.is_object()) continue;
    const Json* account = find_account_by_id(state, text_or(session, "compte_id"));
    if (account == nullptr || !is_true(*account, "actif")) session["revoquee"] = true;
  }
}

// Every matching session is flagged, not only the first. An empty token returns false at once, so
// no session is revoked through it.
bool revoke_sessions_with_token(WifiState& state, std::string_view token) {
  if (token.empty()) return false;
  bool any = false;
  for (Json& session : state.sessions) {
    if (same_secret(session, "token", token)) {
      session["revoquee"] = true;
      any = true;
    }
  }
  return any;
}

}  // namespace keldra_gymora::lan
