/*
 * Tests the command table through a probe command that records what it received: exact key and
 * type decoding, rejection messages, registration errors and body outcomes. Then it checks the
 * application table: its full set of commands and argument keys, which commands run on the task
 * pool, the refusal of foreign update destinations, download status and cancellation driven
 * through the shared progress object, and refusal once the window has closed.
 */
#include "commands/command_table.hpp"

#include "commands/all_commands.hpp"
#include "commands/update_commands.hpp"
#include "commands/wifi_commands.hpp"
#include "update/download_progress.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace keldra_gymora {
namespace {

using nlohmann::json;

// Records what the probe body last saw. runs counts its calls, so a rejected case can show that
// the body never ran.
struct Received {
  int runs = 0;
  std::string texte;
  bool drapeau = false;
  std::uint16_t port = 0;
};

// The probe captures `received` by reference, so the returned table must not be called after
// `received` is gone. Each case builds a fresh pair.
CommandTable table_with_probe(Received& received) {
  CommandTable table;
  table.add("essai", {"texte", "drapeau", "port"},
            [&received](const std::string& texte, bool drapeau, std::uint16_t port) {
              // Each run overwrites every field and adds one to runs.
              received = {received.runs + 1, texte, drapeau, port};
              return Outcome::text(texte);
            });
  return table;
}

TEST(CommandTable, DecodesEachArgumentByExactKeyAndType) {
  struct Case {
    const char* name;
    json args;
    const char* rejected;  // the argument named in the rejection, or nullptr when the call runs
  };
  // Each case gives the argument object and the argument the rejection must name. For "port too
  // large", 65536 exceeds 65535, so decoding gives nothing and index 2 names "port". For "first of
  // several bad ones", texte is missing at index 0, and later decoders are skipped once one fails,
  // so only texte is reported. Arrays and null have no members, so texte, the first declared
  // argument, is named.
  const Case cases[] = {
      {"all present", {{"texte", "é"}, {"drapeau", true}, {"port", 47820}}, nullptr},
      {"extra keys ignored", {{"texte", ""}, {"drapeau", false}, {"port", 0}, {"autre", 1}}, nullptr},
      {"largest port", {{"texte", "a"}, {"drapeau", true}, {"port", 65535}}, nullptr},
      {"missing first", {{"drapeau", true}, {"port", 1}}, "texte"},
      {"missing last", {{"texte", "a"}, {"drapeau", true}}, "port"},
      {"key case differs", {{"Texte", "a"}, {"drapeau", true}, {"port", 1}}, "texte"},
      {"text given a number", {{"texte", 5}, {"drapeau", true}, {"port", 1}}, "texte"},
      {"text given null", {{"texte", nullptr}, {"drapeau", true}, {"port", 1}}, "texte"},
      {"flag given a string", {{"texte", "a"}, {"drapeau", "true"}, {"port", 1}}, "drapeau"},
      {"flag given a number", {{"texte", "a"}, {"drapeau", 1}, {"port", 1}}, "drapeau"},
      {"port too large", {{"texte", "a"}, {"drapeau", true}, {"port", 65536}}, "port"},
      {"port negative", {{"texte", "a"}, {"drapeau", true}, {"port", -1}}, "port"},
      {"port fractional", {{"texte", "a"}, {"drapeau", true}, {"port", 80.5}}, "port"},
      {"port as text", {{"texte", "a"}, {"drapeau", true}, {"port", "80"}}, "port"},
      {"first of several bad ones", {{"drapeau", "x"}, {"port", "y"}}, "texte"},
      {"arguments not an object", json::array({"a", true, 1}), "texte"},
      {"arguments null", nullptr, "texte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Received received;
    // A new probe and table for each case stop runs from an earlier case from counting.
    const CommandTable table = table_with_probe(received);
    const Outcome out = table.call("essai", c.args);
    if (c.rejected == nullptr) {
      ASSERT_TRUE(out.ok()) << out.error();
      EXPECT_EQ(received.runs, 1);
      // Accepted cases compare what the body got with the same JSON values. The port is read back
      // as int and compared with the uint16 it was given, for example 65535.
      EXPECT_EQ(received.texte, c.args["texte"].get<std::string>());
      EXPECT_EQ(received.drapeau, c.args["drapeau"].get<bool>());
      EXPECT_EQ(received.port, c.args["port"].get<int>());
    } else {
      EXPECT_FALSE(out.ok());
      EXPECT_EQ(out.error(), std::string("essai : argument « ") + c.rejected + " » manquant ou invalide");
      // A count of zero shows that every argument is decoded before the body is invoked.
      EXPECT_EQ(received.runs, 0) << "the body ran despite a bad argument";
    }
  }
}

TEST(CommandTable, UnknownCommandIsRejected) {
  Received received;
  const CommandTable table = table_with_probe(received);
  // Names are looked up case-sensitively, so "Essai" does not find "essai".
  const Outcome out = table.call("Essai", json::object());
  EXPECT_EQ(out.error(), "Commande inconnue : « Essai »");
}

TEST(CommandTable, RegistrationMistakesAreStartUpErrors) {
  CommandTable table;
  table.add("a", {}, [] { return Outcome::nothing(); });
  // A second registration of "a" throws and leaves the first in place.
  EXPECT_THROW(table.add("a", {}, [] { return Outcome::nothing(); }), std::logic_error);
  // Two names for a one-parameter body throw before anything is stored, so "b" stays unknown.
  EXPECT_THROW(table.add("b", {"x", "y"}, [](const std::string&) { return Outcome::nothing(); }), std::logic_error);
  EXPECT_FALSE(table.arguments_of("b").has_value());
}

TEST(CommandTable, ResultsAndFailuresOfTheBody) {
  CommandTable table;
  table.add("rien", {}, [] { return Outcome::nothing(); });
  table.add("echec", {}, [] { return Outcome::failure("Écriture fichier impossible : disque plein"); });
  // The exception passes through prepare's wrapper and becomes "panne : erreur interne (boom)".
  table.add("panne", {}, []() -> Outcome { throw std::runtime_error("boom"); });

  const Outcome rien = table.call("rien", json::object());
  EXPECT_TRUE(rien.ok());
  // nothing() succeeds with no value at all, which is distinct from a text answer of "".
  EXPECT_FALSE(rien.value().has_value());
  EXPECT_EQ(table.call("echec", json::object()).error(), "Écriture fichier impossible : disque plein");
  EXPECT_EQ(table.call("panne", json::object()).error(), "panne : erreur interne (boom)");
}

TEST(CommandTable, TheApplicationTableHoldsItsCommandsWithTheirArguments) {
  const auto runtime = make_wifi_runtime();
  const CommandTable table = make_command_table(*runtime);
  const std::map<std::string, std::vector<std::string>> expected = {
      {"enregistrer_fichier_local", {"dossierApp", "nomFichier", "contenuBase64", "ouvrirApres"}},
      {"ouvrir_url_externe", {"url"}},
      {"enregistrer_sauvegarde_auto", {"nomFichier", "contenu"}},
      {"lister_sauvegardes_auto", {}},
      {"supprimer_sauvegarde_auto", {"nomFichier"}},
      {"verifier_manifeste_maj_http", {"url"}},
      {"telecharger_et_lancer_maj_exe", {"url", "nomFichier", "sha256Attendu", "tailleOctets"}},
      {"etat_telechargement_maj", {}},
      {"annuler_telechargement_maj", {}},
      {"demarrer_serveur_wifi", {"port", "snapshotJson"}},
      {"arreter_serveur_wifi", {}},
      {"etat_serveur_wifi", {}},
      {"maj_snapshot_wifi", {"snapshotJson"}},
      {"tirer_mutations_wifi", {}},
      {"revoquer_session_wifi", {"token"}},
  };
  // Equal counts plus a matching argument list for each expected name mean the table holds exactly
  // these commands, with keys in declaration order.
  EXPECT_EQ(table.names().size(), expected.size());
  for (const auto& [name, arguments] : expected) {
    EXPECT_EQ(table.arguments_of(name), arguments) << name;
  }
}

TEST(CommandTable, UpdateCommandsRunOnTheTaskPoolAndRefuseOtherSitesBeforeAnyTransfer) {
  const auto runtime = make_wifi_runtime();
  const CommandTable table = make_command_table(*runtime);

  // 70000 exceeds the uint16 range, so the call is rejected during decoding, naming the port,
  // before the body runs.
  EXPECT_EQ(table.call("demarrer_serveur_wifi", {{"port", 70000}, {"snapshotJson", "{}"}}).error(),
            "demarrer_serveur_wifi : argument « port » manquant ou invalide");

  // prepare only decodes. The execution flag tells the caller where to run the call, and run()
  // here runs it on the test thread. The 64-character hash and a size of 0, which the body treats
  // as no announced size, only need to pass decoding.
  auto prepared = table.prepare("telecharger_et_lancer_maj_exe", {{"url", "https://autre.example/x.exe"},
                                                                  {"nomFichier", "x.exe"},
                                                                  {"sha256Attendu", std::string(64, '0')},
                                                                  {"tailleOctets", 0}});
  ASSERT_TRUE(std::holds_alternative<PreparedCall>(prepared));
  EXPECT_EQ(std::get<PreparedCall>(prepared).execution, Execution::task_pool);
  EXPECT_EQ(std::get<PreparedCall>(prepared).run().error(), "Destination de téléchargement non autorisée (UNI-33).");
  auto manifest = table.prepare("verifier_manifeste_maj_http", {{"url", "http://keldra.com/wp-json/keldra/v2/update/manifest"}});
  ASSERT_TRUE(std::holds_alternative<PreparedCall>(manifest));
  EXPECT_EQ(std::get<PreparedCall>(manifest).execution, Execution::task_pool);
  EXPECT_EQ(std::get<PreparedCall>(manifest).run().error(), "Destination manifeste non autorisée (UNI-33).");
}

TEST(CommandTable, TheDownloadIsFollowedAndCancelledAtOnceAndNoneStartsOnceTheWindowIsGone) {
  const auto runtime = make_wifi_runtime();
  const CommandTable table = make_command_table(*runtime);
  // Status and cancel run in the call, so polling and cancelling are answered at once while the
  // download occupies a pool thread.
  for (const auto* name : {"etat_telechargement_maj", "annuler_telechargement_maj"}) {
    const auto prepared = table.prepare(name, json::object());
    ASSERT_TRUE(std::holds_alternative<PreparedCall>(prepared)) << name;
    EXPECT_EQ(std::get<PreparedCall>(prepared).execution, Execution::in_call) << name;
  }
  const auto status = [&] { return json::parse(*table.call("etat_telechargement_maj", json::object()).value()); };
  // With no download, every field reports idle: not running, zero bytes received, zero announced.
  EXPECT_EQ(status(), (json{{"enCours", false}, {"octetsRecus", 0}, {"octetsAnnonces", 0}}));
  EXPECT_EQ(table.call("annuler_telechargement_maj", json::object()).error(), "Aucun téléchargement de mise à jour en cours.");

  // The test drives the shared progress object directly. begin(5000) announces a size and
  // received(1200) counts bytes, and the status command then reports those numbers.
  auto& progress = update::installer_download_progress();
  ASSERT_EQ(progress.begin(5000), update::DownloadProgress::Start::started);
  progress.received(1200);
  EXPECT_EQ(status(), (json{{"enCours", true}, {"octetsRecus", 1200}, {"octetsAnnonces", 5000}}));
  // Cancelling succeeds only while a download is marked running and sets the stop request. end()
  // then closes the download that begin opened.
  EXPECT_TRUE(table.call("annuler_telechargement_maj", json::object()).ok());
  EXPECT_TRUE(progress.stop_asked());
  progress.end();

  // After the window-close stop, a download whose arguments decode correctly is still refused with
  // the closing message.
  stop_updates_on_window_close();
  const json download = {{"url", "https://keldra.com/telechargements/installeur"},
                         {"nomFichier", "x"},
                         {"sha256Attendu", std::string(64, '0')},
                         {"tailleOctets", 0}};
  EXPECT_EQ(table.call("telecharger_et_lancer_maj_exe", download).error(),
            "Fermeture de l'application : téléchargement de mise à jour abandonné.");
}

TEST(CommandTable, SaveWithoutItsOpenFlagIsRejected) {
  const auto runtime = make_wifi_runtime();
  const CommandTable table = make_command_table(*runtime);
  // Only ouvrirApres, the last declared argument, is missing. The first three decode, so index 3
  // is the one reported.
  const Outcome out = table.call("enregistrer_fichier_local",
                                 {{"dossierApp", "KELDRA Gymora"}, {"nomFichier", "a.txt"}, {"contenuBase64", "QUJD"}});
  EXPECT_EQ(out.error(), "enregistrer_fichier_local : argument « ouvrirApres » manquant ou invalide");
}

}  // namespace
}  // namespace keldra_gymora
