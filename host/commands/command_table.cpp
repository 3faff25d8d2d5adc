/*
 * Implements the command registry. Registration checks the argument count and rejects duplicate
 * names once, at start-up. prepare finds a command, decodes its arguments through the stored
 * binder and wraps the bound body so that exceptions become failure outcomes. call does the same
 * but runs the result at once.
 */
#include "commands/command_table.hpp"

#include <nlohmann/json.hpp>

#include <exception>
#include <limits>
#include <stdexcept>

namespace keldra_gymora {
namespace argument {

// Decoding is strict, with no conversions: 5 is not "5" and null is not "". The pointer parameter
// is only a tag that picks the overload for the target type.
std::optional<std::string> decode(const nlohmann::json& value, std::string*) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

std::optional<bool> decode(const nlohmann::json& value, bool*) {
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}

std::optional<std::uint16_t> decode(const nlohmann::json& value, std::uint16_t*) {
  constexpr auto kMax = std::numeric_limits<std::uint16_t>::max();
  // nlohmann keeps non-negative parsed integers as unsigned and negative ones as signed, so both
  // branches check the range. 65536 and -1 are refused, and a float such as 80.5 matches neither
  // branch and gets nothing.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n <= kMax) return static_cast<std::uint16_t>(n);
  } else if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n >= 0 && n <= kMax) return static_cast<std::uint16_t>(n);
  }
  return std::nullopt;
}

std::optional<std::uint64_t> decode(const nlohmann::json& value, std::uint64_t*) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  // A negative signed value is refused. A non-negative one held as signed is cast unchanged.
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(value.get<std::int64_t>());
  return std::nullopt;
}

// Returns a pointer into `object`, valid only while it lives. Arrays or null arguments give
// nullptr, so every declared argument then counts as missing.
const nlohmann::json* member(const nlohmann::json& object, const std::string& key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace argument

void CommandTable::add_bound(std::string name, std::vector<std::string> argument_names, std::size_t arity,
                             Execution execution, Binder bind) {
  if (argument_names.size() != arity) {
    throw std::logic_error("commande « " + name + " » : noms d'arguments et paramètres en nombre différent");
  }
  if (commands_.contains(name)) {
    throw std::logic_error("commande « " + name + " » enregistrée deux fois");
  }
  commands_.emplace(std::move(name), Command{std::move(argument_names), execution, std::move(bind)});
}

std::variant<PreparedCall, std::string> CommandTable::prepare(std::string_view name,
                                                              const nlohmann::json& arguments) const {
  const auto it = commands_.find(name);
  if (it == commands_.end()) return "Commande inconnue : « " + std::string(name) + " »";
  const Command& command = it->second;
  // bind gives either a callable holding the decoded values or the index of the first bad
  // argument, which is used to name that argument in the error.
  auto bound = command.bind(arguments, command.arguments);
  if (const auto* bad = std::get_if<std::size_t>(&bound)) {
    return it->first + " : argument « " + command.arguments[*bad] + " » manquant ou invalide";
  }
  // Bodies report their failures as values; anything thrown inside still ends as one error string.
  return PreparedCall{command.execution,
                      [run = std::get<std::function<Outcome()>>(std::move(bound)), name = it->first] {
                        // Decoding has already finished here. Only the body's run is guarded, and
                        // the captured command name labels the internal error with e.what().
                        try {
                          return run();
                        } catch (const std::exception& e) {
                          return Outcome::failure(name + " : erreur interne (" + e.what() + ")");
                        }
                      }};
}

Outcome CommandTable::call(std::string_view name, const nlohmann::json& arguments) const {
  auto prepared = prepare(name, arguments);
  if (auto* error = std::get_if<std::string>(&prepared)) return Outcome::failure(std::move(*error));
  return std::get<PreparedCall>(prepared).run();
}

std::vector<std::string> CommandTable::names() const {
  std::vector<std::string> out;
  out.reserve(commands_.size());
  for (const auto& [name, command] : commands_) out.push_back(name);
  return out;
}

std::optional<std::vector<std::string>> CommandTable::arguments_of(std::string_view name) const {
  const auto it = commands_.find(name);
  if (it == commands_.end()) return std::nullopt;
  return it->second.arguments;
}

}  // namespace keldra_gymora
