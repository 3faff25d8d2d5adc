// keldra-lan-serve: the Wi-Fi runtime and its six commands without the window, for black-box tests
// and benchmarks. One JSON request per line on stdin ({"cmd": …, "args": {…}}), one JSON answer per
// line on stdout ({"ok": <text|null>} or {"erreur": "…"}), as the host's stdio bridge speaks.

#include <iostream>
#include <optional>
#include <string>

#include "lan/json.hpp"
#include "lan/wifi_commands.hpp"

namespace {

using keldra_gymora::CommandOutcome;
using keldra_gymora::lan::Json;

// Builds the French refusal naming the command and the argument; for example,
// ("maj_snapshot_wifi", "snapshotJson") gives "`maj_snapshot_wifi` : argument `snapshotJson`
// manquant ou invalide".
std::string argument_error(const std::string& command, const char* argument) {
  return "`" + command + "` : argument `" + argument + "` manquant ou invalide";
}

// Moves the text out of the request: a snapshot argument can be megabytes.
std::optional<std::string> text_argument(Json& args, const char* name) {
  const auto it = args.find(name);
  // A missing member and a member that is not a JSON string both give nothing, so a number passed
  // as `token` is reported like an absent one.
  if (it == args.end() || !it->is_string()) return std::nullopt;
  return std::move(it->get_ref<std::string&>());
}

// Only a non-negative JSON integer up to 65535 passes: -1, 8080.5 and 70000 all give nothing,
// while 0 is accepted here and passed on as it is.
std::optional<std::uint16_t> port_argument(const Json& args) {
  const auto it = args.find("port");
  if (it == args.end() || !it->is_number_unsigned() || it->get<std::uint64_t>() > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(it->get<std::uint64_t>());
}

// Dispatches on the exact command name and hands back the command's own outcome unchanged.
// Arguments are checked in order, so a start request lacking both `port` and `snapshotJson`
// reports `port`.
CommandOutcome run(keldra_gymora::WifiRuntime& runtime, const std::string& command, Json& args) {
  using namespace keldra_gymora;
  if (command == "demarrer_serveur_wifi") {
    const auto port = port_argument(args);
    if (!port) return CommandOutcome::failure(argument_error(command, "port"));
    const auto snapshot = text_argument(args, "snapshotJson");
    if (!snapshot) return CommandOutcome::failure(argument_error(command, "snapshotJson"));
    return demarrer_serveur_wifi(runtime, *port, *snapshot);
  }
  if (command == "arreter_serveur_wifi") return arreter_serveur_wifi(runtime);
  if (command == "etat_serveur_wifi") return etat_serveur_wifi(runtime);
  if (command == "maj_snapshot_wifi") {
    const auto snapshot = text_argument(args, "snapshotJson");
    if (!snapshot) return CommandOutcome::failure(argument_error(command, "snapshotJson"));
    return maj_snapshot_wifi(runtime, *snapshot);
  }
  if (command == "tirer_mutations_wifi") return tirer_mutations_wifi(runtime);
  if (command == "revoquer_session_wifi") {
    const auto token = text_argument(args, "token");
    if (!token) return CommandOutcome::failure(argument_error(command, "token"));
    return revoquer_session_wifi(runtime, *token);
  }
  return CommandOutcome::failure("Commande inconnue : " + command);
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  keldra_gymora::WifiRuntime runtime;
  std::string line;
  while (std::getline(std::cin, line)) {
    // Blank lines get no answer, so each answer line matches one non-empty request line.
    if (line.empty()) continue;
    Json answer = Json::object();
    auto request = keldra_gymora::lan::parse_json(line);
    // The request has been parsed, so the raw line is no longer needed; this asks to release its
    // buffer before the command runs, since a snapshot line can be megabytes.
    line.clear();
    line.shrink_to_fit();
    // Any unparsable or malformed request still gets exactly one answer line, which keeps the
    // caller's requests and answers in step.
    if (!request || !request->is_object() || !request->contains("cmd") || !(*request)["cmd"].is_string()) {
      answer["erreur"] = "Requête illisible : une ligne JSON {\"cmd\": …, \"args\": {…}} est attendue.";
    } else {
      Json no_arguments = Json::object();
      const auto args_it = request->find("args");
      // A missing or non-object `args` becomes an empty object, so the command then reports its
      // first missing argument instead of failing here.
      Json& args = args_it != request->end() && args_it->is_object() ? *args_it : no_arguments;
      const CommandOutcome outcome = run(runtime, (*request)["cmd"].get<std::string>(), args);
      if (outcome.ok) {
        // A success with a value answers {"ok": "<text>"}; a success without one answers {"ok":
        // null}.
        answer["ok"] = outcome.value ? Json(*outcome.value) : Json();
      } else {
        answer["erreur"] = outcome.error;
      }
    }
    // Flushing after each answer lets a process reading the pipe see it without waiting for more
    // requests.
    std::cout << keldra_gymora::lan::to_text(answer) << '\n' << std::flush;
  }
  // When stdin ends, the server is stopped before exiting; that command's outcome is not reported.
  keldra_gymora::arreter_serveur_wifi(runtime);
  return 0;
}
