#pragma once
// The wire form of a bridge call, shared by the window and the stdio bridge:
// {"cmd": <name>, "args": {...}} in, {"ok": <string|null>} or {"erreur": "..."} out.

#include "commands/command_table.hpp"
#include "commands/outcome.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace keldra_gymora::wire {

// A request larger than this is refused before it is parsed (a Base64 payload of ~190 MB).
inline constexpr std::size_t kMaxRequestBytes = 256u * 1024 * 1024;

struct Request {
  std::string command;
  nlohmann::json arguments;
};

// The request, or the French error that answers a text that is not one.
std::variant<Request, std::string> parse_request(std::string_view text);

// One line of JSON, without its line end.
std::string encode_answer(const Outcome& outcome);

// Parses, prepares and runs one request here, whatever the command's execution.
std::string answer_here(const CommandTable& table, std::string_view request_text);

}  // namespace keldra_gymora::wire
