#pragma once
// The command table of the bridge: every command the page may call, with its declared arguments.
// Arguments are decoded by exact key and type before a body runs; a missing or mistyped one
// rejects the call with an error naming the command and the argument.

#include "commands/outcome.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace keldra_gymora {

// Where a command body runs: inside the call, or on the task pool (long network work) with its
// answer handed back on the UI thread.
enum class Execution { in_call, task_pool };

// A call whose arguments were decoded, ready to run.
struct PreparedCall {
  Execution execution;
  std::function<Outcome()> run;
};

namespace argument {

// Decoders of the argument types a command may declare; nothing when the value has another type.
std::optional<std::string> decode(const nlohmann::json& value, std::string*);
std::optional<bool> decode(const nlohmann::json& value, bool*);
std::optional<std::uint16_t> decode(const nlohmann::json& value, std::uint16_t*);
std::optional<std::uint64_t> decode(const nlohmann::json& value, std::uint64_t*);

// The member `key` of `object`, or nullptr when `object` is not an object or lacks it.
const nlohmann::json* member(const nlohmann::json& object, const std::string& key);

template <typename T>
inline constexpr bool kSupported =
    std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, std::uint16_t> ||
    std::is_same_v<T, std::uint64_t>;

template <typename F>
struct Signature : Signature<decltype(&F::operator())> {};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...) const> {
  using Arguments = std::tuple<std::decay_t<A>...>;
};
template <typename R, typename... A>
struct Signature<R (*)(A...)> {
  using Arguments = std::tuple<std::decay_t<A>...>;
};

}  // namespace argument

class CommandTable {
 public:
  // Registers `body` under `name`; `argument_names` are the exact keys of its parameters, in order.
  // Parameters may be std::string, bool or std::uint16_t. A name registered twice or a count of
  // names that does not match the parameters throws std::logic_error (a start-up error).
  template <typename F>
  void add(std::string name, std::vector<std::string> argument_names, F body,
           Execution execution = Execution::in_call) {
    using Arguments = typename argument::Signature<F>::Arguments;
    add_bound(std::move(name), std::move(argument_names), std::tuple_size_v<Arguments>, execution,
              binder<Arguments>(std::move(body), std::make_index_sequence<std::tuple_size_v<Arguments>>{}));
  }

  // The call ready to run, or the French error that rejects it (unknown name, bad argument).
  std::variant<PreparedCall, std::string> prepare(std::string_view name, const nlohmann::json& arguments) const;

  // Prepares and runs the call here, whatever its execution (the stdio bridge and tests).
  Outcome call(std::string_view name, const nlohmann::json& arguments) const;

  std::vector<std::string> names() const;
  // The declared argument keys of a command, or nothing when the name is unknown.
  std::optional<std::vector<std::string>> arguments_of(std::string_view name) const;

 private:
  // Decodes the argument object: the body bound to its values, or the index of the first
  // argument that is missing or mistyped.
  using Binder = std::function<std::variant<std::function<Outcome()>, std::size_t>(
      const nlohmann::json& arguments, const std::vector<std::string>& names)>;

  struct Command {
    std::vector<std::string> arguments;
    Execution execution;
    Binder bind;
  };

  template <typename Arguments, typename F, std::size_t... I>
  static Binder binder(F body, std::index_sequence<I...>) {
    static_assert((argument::kSupported<std::tuple_element_t<I, Arguments>> && ...),
                  "command arguments are std::string, bool, std::uint16_t or std::uint64_t");
    static_assert(std::is_same_v<std::invoke_result_t<const F&, const std::tuple_element_t<I, Arguments>&...>, Outcome>,
                  "command bodies return an Outcome");
    return [body = std::move(body)](const nlohmann::json& object, const std::vector<std::string>& names)
               -> std::variant<std::function<Outcome()>, std::size_t> {
      std::tuple<std::optional<std::tuple_element_t<I, Arguments>>...> decoded;
      std::size_t bad = sizeof...(I);
      // Decoded in declaration order; the first failure is the one reported.
      ((bad == sizeof...(I) && !decode_one<I>(object, names, decoded) ? (bad = I, 0) : 0), ...);
      if (bad != sizeof...(I)) return bad;
      return std::function<Outcome()>(
          [body, values = std::make_tuple(std::move(*std::get<I>(decoded))...)] {
            return std::apply(body, values);
          });
    };
  }

  template <std::size_t I, typename Decoded>
  static bool decode_one(const nlohmann::json& object, const std::vector<std::string>& names, Decoded& decoded) {
    using T = typename std::tuple_element_t<I, Decoded>::value_type;
    const nlohmann::json* value = argument::member(object, names[I]);
    if (value == nullptr) return false;
    std::get<I>(decoded) = argument::decode(*value, static_cast<T*>(nullptr));
    return std::get<I>(decoded).has_value();
  }

  void add_bound(std::string name, std::vector<std::string> argument_names, std::size_t arity,
                 Execution execution, Binder bind);

  std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace keldra_gymora
