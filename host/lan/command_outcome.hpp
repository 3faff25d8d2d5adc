#pragma once
// What a host command gives back: a result (text, or nothing) or one French error text.

#include <optional>
#include <string>

namespace keldra_gymora {

struct CommandOutcome {
  bool ok = true;
  std::optional<std::string> value;  // when ok: the result text, or nothing for commands without one
  std::string error;                 // when not ok

  static CommandOutcome success(std::string text) { return {true, std::move(text), {}}; }
  static CommandOutcome nothing() { return {true, std::nullopt, {}}; }
  static CommandOutcome failure(std::string message) { return {false, std::nullopt, std::move(message)}; }
};

}  // namespace keldra_gymora
