/*
 * Turns one request text into a command call, and the call's outcome into one JSON line.
 * answer_here chains parse_request, the table's call on the calling thread, and encode_answer, so
 * a malformed request and a failed command both come back as an "erreur" answer.
 */
#include "commands/wire.hpp"

namespace keldra_gymora::wire {

std::variant<Request, std::string> parse_request(std::string_view text) {
  if (text.size() > kMaxRequestBytes) return std::string("Requête trop volumineuse");
  // With exceptions turned off, text that is not JSON gives a discarded value instead of throwing,
  // and the next line checks for it.
  auto document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return std::string("Requête illisible : JSON invalide");
  if (!document.is_object()) return std::string("Requête illisible : objet JSON attendu");
  const auto cmd = document.find("cmd");
  if (cmd == document.end() || !cmd->is_string()) {
    return std::string("Requête illisible : nom de commande « cmd » absent");
  }
  // The arguments default to an empty object when "args" is absent; when it is present it is moved
  // in as it stands, whatever its JSON type.
  Request request{cmd->get<std::string>(), nlohmann::json::object()};
  if (const auto args = document.find("args"); args != document.end()) request.arguments = std::move(*args);
  return request;
}

std::string encode_answer(const Outcome& outcome) {
  nlohmann::json answer;
  if (!outcome.ok()) {
    answer["erreur"] = outcome.error();
  } else if (outcome.value()) {
    answer["ok"] = *outcome.value();
  } else {
    answer["ok"] = nullptr;
  }
  // System error texts and paths are not guaranteed UTF-8; a bad byte must not lose the answer.
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string answer_here(const CommandTable& table, std::string_view request_text) {
  auto parsed = parse_request(request_text);
  if (auto* error = std::get_if<std::string>(&parsed)) return encode_answer(Outcome::failure(std::move(*error)));
  const auto& request = std::get<Request>(parsed);
  return encode_answer(table.call(request.command, request.arguments));
}

}  // namespace keldra_gymora::wire
