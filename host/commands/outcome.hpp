#pragma once
// What a command answers: a text, nothing, or one French error string.

#include <optional>
#include <string>
#include <utility>

namespace keldra_gymora {

class Outcome {
 public:
  static Outcome text(std::string value) { return Outcome(std::move(value), std::nullopt); }
  static Outcome nothing() { return Outcome(std::nullopt, std::nullopt); }
  static Outcome failure(std::string message) { return Outcome(std::nullopt, std::move(message)); }

  bool ok() const noexcept { return !error_.has_value(); }
  // The answer of a command that succeeded (empty for commands without a result).
  const std::optional<std::string>& value() const noexcept { return value_; }
  // The error text of a command that failed; empty when it succeeded.
  const std::string& error() const noexcept { return error_ ? *error_ : kNoError; }

 private:
  Outcome(std::optional<std::string> value, std::optional<std::string> error)
      : value_(std::move(value)), error_(std::move(error)) {}

  static inline const std::string kNoError;
  std::optional<std::string> value_;
  std::optional<std::string> error_;
};

}  // namespace keldra_gymora
