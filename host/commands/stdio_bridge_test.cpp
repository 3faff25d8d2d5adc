/*
 * Drives the bridge with in-memory streams and a two-command table and compares the exact output
 * text: answer order, skipped blank lines, CRLF endings, unreadable or malformed requests, a final
 * line without a newline, empty input and an oversized line.
 */
#include "commands/stdio_bridge.hpp"

#include "commands/wire.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace keldra_gymora {
namespace {

CommandTable sample_table() {
  CommandTable table;
  table.add("echo", {"texte"}, [](const std::string& texte) { return Outcome::text(texte); });
  table.add("rien", {}, [] { return Outcome::nothing(); });
  return table;
}

std::string run(const std::string& input, std::size_t max_line_bytes = wire::kMaxRequestBytes) {
  const CommandTable table = sample_table();
  std::istringstream in(input);
  std::ostringstream out;
  EXPECT_EQ(run_stdio_bridge(table, in, out, max_line_bytes), 0);
  return out.str();
}

TEST(StdioBridge, AnswersEveryRequestLineInOrder) {
  // Ten input lines, two of them blank or spaces only, give eight answers in the same order. The
  // CRLF line is answered like the others.
  const std::string input =
      R"({"cmd":"echo","args":{"texte":"Reçu \"n°5\""}})" "\n"
      R"({"cmd":"rien"})" "\r\n"
      "\n"
      "   \n"
      R"({"cmd":"echo","args":{}})" "\n"
      R"({"cmd":"inconnue","args":{}})" "\n"
      "pas du json\n"
      R"(["echo"])" "\n"
      R"({"args":{}})" "\n"
      R"({"cmd":"echo","args":{"texte":"fin sans retour à la ligne"}})";
  const std::string expected =
      R"({"ok":"Reçu \"n°5\""})" "\n"
      R"({"ok":null})" "\n"
      R"({"erreur":"echo : argument « texte » manquant ou invalide"})" "\n"
      R"({"erreur":"Commande inconnue : « inconnue »"})" "\n"
      R"({"erreur":"Requête illisible : JSON invalide"})" "\n"
      R"({"erreur":"Requête illisible : objet JSON attendu"})" "\n"
      R"({"erreur":"Requête illisible : nom de commande « cmd » absent"})" "\n"
      R"({"ok":"fin sans retour à la ligne"})" "\n";
  EXPECT_EQ(run(input), expected);
}

TEST(StdioBridge, EmptyInputEndsAtOnce) { EXPECT_EQ(run(""), ""); }

TEST(StdioBridge, AnOversizedLineIsRefusedAndTheNextOneStillAnswered) {
  // The 100-byte line exceeds the cap of 50 and gets the error. The reader still consumes it up to
  // its newline, so the request after it is answered normally.
  const std::string input = std::string(100, 'x') + "\n" R"({"cmd":"rien"})" "\n";
  EXPECT_EQ(run(input, 50), R"({"erreur":"Requête trop volumineuse"})" "\n" R"({"ok":null})" "\n");
}

}  // namespace
}  // namespace keldra_gymora
