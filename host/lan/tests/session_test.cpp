/*
 * Tests the session routes and rules by calling them directly on a RouteFixture state, with no
 * sockets: salt lookup, login checks, first-access credential change, invitation joins, rate
 * limits, session expiry and logout. Each test starts from a fresh fixture with the four team
 * accounts and moves the fixture's clock by hand, so every time is exact. Routes are checked
 * through their status and JSON body, and effects through the state's sessions, accounts and
 * invitations.
 */
#include <gtest/gtest.h>

#include <set>

#include "lan/session_routes.hpp"
#include "lan/session_rules.hpp"
#include "lan/snapshot_apply.hpp"
#include "lan/snapshot_route.hpp"
#include "lan/text.hpp"
#include "route_fixture.hpp"

namespace keldra_gymora::lan {
namespace {

using testing::RouteFixture;
using testing::RouteResult;

// Login body with raw hash texts, so tests can send wrong or empty values, unlike the fixture's
// login, which derives them from the account id.
Json login_body(const std::string& identifiant, const std::string& pin, const std::string& password) {
  Json b = Json::object();
  b["identifiant"] = identifiant;
  b["pin_hash_hex"] = pin;
  b["mot_de_passe_hash_hex"] = password;
  return b;
}

// An active invitation with no expiry; tests set statut or expire_le_ms on it afterwards when a
// case needs them.
Json invitation(const std::string& code, const std::string& compte_id, const std::string& identifiant) {
  Json i = Json::object();
  i["code"] = code;
  i["collaborateur_id"] = compte_id;
  i["identifiant"] = identifiant;
  i["statut"] = "active";
  return i;
}

// RouteFixture supplies the state, clock and call; gtest builds a new instance per test, so each
// test starts from the four fresh accounts.
class Sessions : public RouteFixture, public ::testing::Test {};

// Index 1 is the gestion account, in the fixture's order. In the query the pluses stand for
// spaces, and the lookup ignores them and the case; a_mot_de_passe is true because a password hash
// is stored.
TEST_F(Sessions, SaltAnswersForActiveAccountsWhateverTheCase) {
  state.comptes[1]["premier_acces"] = true;
  const RouteResult found = call(route_salt, Json::object(), "", "identifiant=+GESTION+");
  ASSERT_EQ(found.status, 200);
  EXPECT_EQ(to_text(found.body), R"({"ok":true,"sel_hex":"sel-c-ges","a_mot_de_passe":true,"premier_acces":true})");

  // An inactive account gets 403 and an unknown one 404, each with its own message.
  state.comptes[1]["actif"] = false;
  const RouteResult revoked = call(route_salt, Json::object(), "", "identifiant=gestion");
  EXPECT_EQ(revoked.status, 403);
  EXPECT_EQ(revoked.body["erreur"], "Ce compte a été révoqué par le Propriétaire.");
  const RouteResult unknown = call(route_salt, Json::object(), "", "identifiant=personne");
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.body["erreur"], "Identifiant collaborateur introuvable sur l'appareil maître.");
}

// Index 2 is caisse; clearing its password hash makes the PIN alone enough. The identifier is
// trimmed and compared without regard to case, a PIN of the wrong length is refused like a wrong
// one, and a JSON string instead of an object ends as an unknown identifier.
TEST_F(Sessions, LoginChecksIdentifierPinAndPassword) {
  state.comptes[2]["mot_de_passe_hash_hex"] = "";  // this operator signs in with the PIN alone
  struct Case {
    const char* what;
    Json body;
    int status;
    const char* erreur;
  };
  const Case cases[] = {
      {"identifier differing in case", login_body("  PROPRIETAIRE ", "pin-c-own", "mdp-c-own"), 200, nullptr},
      {"unknown identifier", login_body("inconnu", "pin", "mdp"), 401, "Identifiant introuvable sur l'appareil maître."},
      {"wrong PIN", login_body("gestion", "pin-c-gex", "mdp-c-ges"), 401, "Code PIN incorrect."},
      {"PIN of another length", login_body("gestion", "pin-c-ges0", "mdp-c-ges"), 401, "Code PIN incorrect."},
      {"empty password with a password set", login_body("gestion", "pin-c-ges", ""), 401, "Mot de passe incorrect."},
      {"wrong password", login_body("gestion", "pin-c-ges", "mdp-c-gez"), 401, "Mot de passe incorrect."},
      {"no password set: PIN alone", login_body("caisse", "pin-c-op", ""), 200, nullptr},
      {"body that is not JSON", Json("pas un objet"), 401, "Identifiant introuvable sur l'appareil maître."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RouteResult r = call(route_login, c.body);
    EXPECT_EQ(r.status, c.status);
    if (c.erreur != nullptr) {
      // The whole body is compared, so no extra field may appear.
      EXPECT_EQ(r.body, Json::parse(std::string(R"({"ok":false,"erreur":")") + c.erreur + "\"}"));
    }
  }
}

// An empty PIN hash never matches, not even an empty stored one.
TEST_F(Sessions, EmptyPinHashIsRefusedEvenAgainstAnEmptyStoredHash) {
  state.comptes[2]["pin_hash_hex"] = "";
  state.comptes[2]["mot_de_passe_hash_hex"] = "";
  const RouteResult r = call(route_login, login_body("caisse", "", ""));
  EXPECT_EQ(r.status, 401);
  EXPECT_EQ(r.body["erreur"], "Code PIN incorrect.");
}

TEST_F(Sessions, RevokedAccountCannotLogIn) {
  state.comptes[1]["actif"] = false;
  const RouteResult r = call(route_login, login_body("gestion", "pin-c-ges", "mdp-c-ges"));
  EXPECT_EQ(r.status, 403);
  EXPECT_EQ(r.body["erreur"], "Ce compte collaborateur a été révoqué par le Propriétaire.");
}

// The token is 64 lower-case hex characters, and the public account omits the salt and both
// hashes. The session starts at the current time and expires 86,400,000 ms, 24 hours, later;
// twenty more logins give twenty-one distinct tokens.
TEST_F(Sessions, LoginAnswersTokenPublicAccountStructureAndRevision) {
  state.structure = Json::parse(R"({"nomOrganisme":"Salle Atlas"})");
  state.revision = 7;
  const RouteResult r = call(route_login, login_body("gestion", "pin-c-ges", "mdp-c-ges"));
  ASSERT_EQ(r.status, 200);
  const std::string token = r.body["token"];
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_FALSE(r.body["compte"].contains("sel_hex"));
  EXPECT_FALSE(r.body["compte"].contains("pin_hash_hex"));
  EXPECT_FALSE(r.body["compte"].contains("mot_de_passe_hash_hex"));
  EXPECT_EQ(r.body["compte"]["identifiant"], "gestion");
  EXPECT_EQ(r.body["structure"]["nomOrganisme"], "Salle Atlas");
  EXPECT_EQ(r.body["revision"], 7);

  ASSERT_EQ(state.sessions.size(), 1u);
  const Json& s = state.sessions[0];
  EXPECT_EQ(s["token"], token);
  EXPECT_EQ(s["compte_id"], "c-ges");
  EXPECT_EQ(s["role"], "gestionnaire");
  EXPECT_EQ(s["device_label"], "Appareil collaborateur");
  EXPECT_EQ(s["cree_le_ms"], kStart);
  EXPECT_EQ(s["derniere_activite_ms"], kStart);
  EXPECT_EQ(s["expire_le_ms"], kStart + 86'400'000);
  EXPECT_EQ(s["revoquee"], false);

  std::set<std::string> tokens{token};
  for (int i = 0; i < 20; ++i) tokens.insert(login("gestion", "c-ges"));
  EXPECT_EQ(tokens.size(), 21u);
}

// Each loop step appends two bytes, so the label is 100 characters in 200 bytes. Cut to 80
// characters it is the first 160 bytes, which shows that the cut counts characters. An empty label
// stays empty, and a number is replaced by the default label.
TEST_F(Sessions, DeviceLabelIsCutToEightyCharacters) {
  struct Case {
    Json label;
    Json stored;
  };
  const std::string hundred_accented = [] {
    std::string s;
    for (int i = 0; i < 100; ++i) s += "\xC3\xA9";
    return s;
  }();
  const Case cases[] = {{Json(hundred_accented), Json(hundred_accented.substr(0, 160))},
                        {Json(""), Json("")},
                        {Json(42), Json("Appareil collaborateur")}};
  for (const auto& c : cases) {
    Json body = login_body("gestion", "pin-c-ges", "mdp-c-ges");
    body["device_label"] = c.label;
    ASSERT_EQ(call(route_login, body).status, 200);
    EXPECT_EQ(state.sessions.back()["device_label"], c.stored);
  }
}

// Without nouveau_mdp_hash_hex the first access is refused with 400 and nothing changes: the
// accounts are the same, the modified flag is not set and no session is made. With all three new
// values the login succeeds and stores them, and afterwards only the new PIN and password work.
TEST_F(Sessions, FirstAccessRequiresTheNewCredentialsThenUsesThem) {
  state.comptes[2]["premier_acces"] = true;
  const Json before = state.comptes;
  Json incomplete = login_body("caisse", "pin-c-op", "mdp-c-op");
  incomplete["nouveau_sel_hex"] = "sel2";
  incomplete["nouveau_pin_hash_hex"] = "pin2";
  const RouteResult refused = call(route_login, incomplete);
  EXPECT_EQ(refused.status, 400);
  EXPECT_EQ(refused.body["erreur"],
            "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre "
            "nouveau PIN à 6 chiffres.");
  EXPECT_EQ(state.comptes, before);
  EXPECT_FALSE(state.comptes_modifies);
  EXPECT_TRUE(state.sessions.empty());

  Json complete = incomplete;
  complete["nouveau_mdp_hash_hex"] = "mdp2";
  const RouteResult accepted = call(route_login, complete);
  ASSERT_EQ(accepted.status, 200);
  EXPECT_EQ(accepted.body["compte"]["premier_acces"], false);
  EXPECT_TRUE(state.comptes_modifies);
  EXPECT_EQ(state.comptes[2]["sel_hex"], "sel2");

  EXPECT_EQ(call(route_login, login_body("caisse", "pin-c-op", "mdp-c-op")).status, 401);
  EXPECT_EQ(call(route_login, login_body("caisse", "pin2", "mdp2")).status, 200);
}

// Index 1, gestion, is made inactive. An unknown code gives 404, and a padded code is trimmed and
// found already consumed. An expiry 1 ms past gives 400 and marks it expiree, an unknown account
// id gives 404 and leaves the statut, and an inactive account gives 403. An expiry 1 ms ahead and
// no expiry both succeed and mark the invitation reservee.
TEST_F(Sessions, JoinChecksTheInvitation) {
  state.invitations = Json::array({invitation("111111", "c-op", "caisse"), invitation("222222", "", "CAISSE"),
                                   invitation("333333", "c-op", "caisse"), invitation("444444", "c-op", "caisse"),
                                   invitation("555555", "c-xx", "personne"), invitation("666666", "c-ges", "")});
  state.invitations[0]["statut"] = "consommee";
  state.invitations[2]["expire_le_ms"] = kStart - 1;
  state.invitations[3]["expire_le_ms"] = kStart + 1;
  state.comptes[1]["actif"] = false;
  struct Case {
    const char* code;
    int status;
    const char* erreur;
    const char* statut_after;
  };
  const Case cases[] = {
      {"999999", 404, "Code d'invitation introuvable sur l'appareil maître.", nullptr},
      {" 111111 ", 400, "Cette invitation a déjà été utilisée.", "consommee"},
      {"333333", 400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.", "expiree"},
      {"555555", 404, "Compte collaborateur associé introuvable.", "active"},
      {"666666", 403, "Ce compte collaborateur a été révoqué.", "active"},
      {"222222", 200, nullptr, "reservee"},  // no expiry: never expires on the server; matched by identifier
      {"444444", 200, nullptr, "reservee"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.code);
    state.invitations_modifiees = false;
    Json body = Json::object();
    body["code"] = c.code;
    const RouteResult r = call(route_join, body);
    EXPECT_EQ(r.status, c.status);
    if (c.erreur != nullptr) {
      EXPECT_EQ(r.body["erreur"], c.erreur);
    }
    if (c.statut_after != nullptr) {
      for (const Json& inv : state.invitations) {
        if (inv["code"] == trim(c.code)) {
          EXPECT_EQ(inv["statut"], c.statut_after);
        }
      }
    }
  }
  // Joining an already reserved code again still answers 200 with the account's public fields and
  // salt; the text holds no PIN or password hash.
  Json body = Json::object();
  body["code"] = "444444";
  EXPECT_EQ(to_text(call(route_join, body).body),
            R"({"ok":true,"identifiant":"caisse","nom_complet":"Nom caisse","role":"operateur","premier_acces":false,)"
            R"("a_mot_de_passe":true,"sel_hex":"sel-c-op"})");
  EXPECT_TRUE(state.invitations_modifiees);
}

// Ten unknown codes from one address make even the right code answer 429 with a 60 s wait, without
// looking it up. Another address is still served, and so is the first one once 60,000 ms have
// passed.
TEST_F(Sessions, GuessedCodesMakeTheGuesserWaitEvenForTheRightCode) {
  state.invitations = Json::array({invitation("123456", "c-op", "caisse")});
  const auto join = [&](const std::string& code) {
    Json body = Json::object();
    body["code"] = code;
    return call(route_join, body);
  };
  for (int i = 0; i < 10; ++i) ASSERT_EQ(join(std::to_string(900000 + i)).status, 404);
  const RouteResult refused = join("123456");
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(to_text(refused.body), R"({"ok":false,"erreur":"Trop de tentatives : réessayez dans 60 s."})");
  EXPECT_EQ(state.invitations[0]["statut"], "active") << "the code was not even looked up";

  client_address = "192.168.1.51";
  EXPECT_EQ(join("123456").status, 200) << "another phone is not held up by one guesser";
  now += 60'000;
  client_address = "192.168.1.50";
  EXPECT_EQ(join("123456").status, 200) << "the wait ends with the minute";
}

// Four wrong PINs then a success do not lock, and the success clears the count, so four wrong
// passwords after it still do not; the upper-case identifier counts as the same account. Five
// failures lock it: 12,500 ms later the wait shown is 18 s, which is 17,500 ms rounded up, and
// once those 17,500 ms pass, 30 s after the failures, login works again.
TEST_F(Sessions, ALockedAccountRefusesEvenTheRightPinAndASuccessClearsItsFailures) {
  for (int i = 0; i < 4; ++i) ASSERT_EQ(call(route_login, login_body("caisse", "faux", "mdp-c-op")).status, 401);
  ASSERT_EQ(call(route_login, login_body("caisse", "pin-c-op", "mdp-c-op")).status, 200);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(call(route_login, login_body("CAISSE", "pin-c-op", "faux")).status, 401);
  EXPECT_EQ(call(route_login, login_body("caisse", "pin-c-op", "mdp-c-op")).status, 200)
      << "four failures after a success do not lock";

  for (int i = 0; i < 5; ++i) ASSERT_EQ(call(route_login, login_body("caisse", "faux", "mdp-c-op")).status, 401);
  now += 12'500;
  const RouteResult locked = call(route_login, login_body("caisse", "pin-c-op", "mdp-c-op"));
  EXPECT_EQ(locked.status, 429);
  EXPECT_EQ(locked.body["erreur"], "Trop de tentatives : réessayez dans 18 s.");
  // The lock follows the account, not the address, and leaves other accounts free.
  client_address = "192.168.1.51";
  EXPECT_EQ(call(route_login, login_body("caisse", "pin-c-op", "mdp-c-op")).status, 429) << "from every phone";
  EXPECT_EQ(call(route_login, login_body("gestion", "pin-c-ges", "mdp-c-ges")).status, 200) << "other accounts go on";
  now += 17'500;
  EXPECT_EQ(call(route_login, login_body("caisse", "pin-c-op", "mdp-c-op")).status, 200);
}

// Both invitations with the code are consumed after the padded code_invite is trimmed, and the
// modified flag is raised.
TEST_F(Sessions, LoginWithTheInvitationCodeConsumesIt) {
  state.invitations = Json::array({invitation("123456", "c-op", "caisse"), invitation("123456", "c-op", "caisse")});
  Json body = login_body("caisse", "pin-c-op", "mdp-c-op");
  body["code_invite"] = " 123456 ";
  ASSERT_EQ(call(route_login, body).status, 200);
  EXPECT_EQ(state.invitations[0]["statut"], "consommee");
  EXPECT_EQ(state.invitations[1]["statut"], "consommee");
  EXPECT_TRUE(state.invitations_modifiees);
}

// An empty token, a truncated one and one with a changed character are all refused; flipping
// between a and b always changes that character. A session idle one ms past the limit is refused
// with 401 and marked revoked, so even a check at the earlier time then fails as revoked.
TEST_F(Sessions, SessionCheckRefusesAndRevokes) {
  const std::string token = login("gestion", "c-ges");
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(std::get<RouteError>(check_session(state, "", now)).message, "Jeton de session manquant.");
  EXPECT_EQ(std::get<RouteError>(check_session(state, token.substr(1), now)).message, "Session inconnue ou expirée.");
  std::string other = token;
  other[10] = other[10] == 'a' ? 'b' : 'a';
  EXPECT_EQ(std::get<RouteError>(check_session(state, other, now)).message, "Session inconnue ou expirée.");

  const auto idle = check_session(state, token, now + kSessionIdleMs + 1);
  ASSERT_TRUE(std::holds_alternative<RouteError>(idle));
  EXPECT_EQ(std::get<RouteError>(idle).status, 401);
  EXPECT_EQ(std::get<RouteError>(idle).message, "Session expirée après 5 minutes d'inactivité.");
  EXPECT_EQ(state.sessions[0]["revoquee"], true);
  EXPECT_EQ(std::get<RouteError>(check_session(state, token, now)).message, "Session révoquée par le Propriétaire.");
}

// Checks every 240,000 ms, under the five-minute idle limit named in the idle message, keep the
// session alive up to and including its full lifetime. One ms more ends it with the 24-hour
// message and marks it revoked.
TEST_F(Sessions, ActivityEveryFourMinutesKeepsTheSessionUntilTwentyFourHours) {
  const std::string token = login("gestion", "c-ges");
  for (std::int64_t t = kStart; t <= kStart + kSessionLifetimeMs; t += 240'000) {
    ASSERT_TRUE(std::holds_alternative<Json>(check_session(state, token, t))) << (t - kStart);
  }
  const auto expired = check_session(state, token, kStart + kSessionLifetimeMs + 1);
  EXPECT_EQ(std::get<RouteError>(expired).message, "Session expirée (durée maximale de 24 heures atteinte).");
  EXPECT_EQ(state.sessions[0]["revoquee"], true);
}

// In a pushed snapshot gestion is made inactive and caisse, index 2, is removed; both sessions are
// refused as revoked at their next check.
TEST_F(Sessions, AccountChangesReachSessionsAtTheirNextRequest) {
  const std::string gestion = login("gestion", "c-ges");
  const std::string caisse = login("caisse", "c-op");

  Json comptes = state.comptes;
  comptes[1]["actif"] = false;
  comptes.erase(2);
  ASSERT_FALSE(apply_pushed_snapshot(state, R"({"comptes":)" + to_text(comptes) + "}"));
  for (const auto& token : {gestion, caisse}) {
    EXPECT_EQ(std::get<RouteError>(check_session(state, token, now)).message, "Session révoquée par le Propriétaire.");
  }

  const std::string owner = login("proprietaire", "c-own");
  // Deactivating the owner directly in state gives the account-revoked wording instead.
  state.comptes[0]["actif"] = false;
  EXPECT_EQ(std::get<RouteError>(check_session(state, owner, now)).message,
            "Ce compte a été révoqué par le Propriétaire.");

  const std::string lecture = login("lecture", "c-lec");
  // With caisse gone, index 2 is now the lecture account. A session whose account is missing is
  // refused and left unchanged, and its activity is not refreshed even at a later time.
  state.comptes.erase(2);
  const Json session_before = state.sessions.back();
  EXPECT_EQ(std::get<RouteError>(check_session(state, lecture, now + 5)).message, "Compte collaborateur introuvable.");
  EXPECT_EQ(state.sessions.back(), session_before);
}

// Logout answers ok for an unknown or empty token without touching the real session. With the real
// token it revokes the session, and the snapshot route then refuses it.
TEST_F(Sessions, LogoutRevokesTheSessionAndAlwaysSucceeds) {
  const std::string token = login("gestion", "c-ges");
  EXPECT_EQ(to_text(call(route_logout, Json::object(), "inconnu").body), R"({"ok":true})");
  EXPECT_EQ(to_text(call(route_logout, Json::object(), "").body), R"({"ok":true})");
  EXPECT_EQ(state.sessions[0]["revoquee"], false);
  EXPECT_EQ(call(route_logout, Json::object(), token).status, 200);
  EXPECT_EQ(state.sessions[0]["revoquee"], true);
  EXPECT_EQ(call(route_snapshot, Json::object(), token).body["erreur"], "Session révoquée par le Propriétaire.");
}

// Revoked sessions are left out, and at a time past the idle limit so is every other one.
TEST_F(Sessions, StatusListsOnlyActiveSessions) {
  login("gestion", "c-ges");
  login("caisse", "c-op");
  state.sessions[0]["revoquee"] = true;
  EXPECT_EQ(active_sessions(state.sessions, now).size(), 1u);
  EXPECT_EQ(active_sessions(state.sessions, now + kSessionIdleMs + 1).size(), 0u);
}

}  // namespace
}  // namespace keldra_gymora::lan
