#pragma once
// How many wrong sign-ins and unknown invitation codes the server takes before it makes the sender
// wait: pure rules over the failures seen so far and the time, plus their saved form.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "lan/json.hpp"

namespace keldra_gymora::lan {

// Sign-ins: an account is locked after its 5th wrong PIN or password, an address after its 20th
// failed sign-in whatever the account; each further failure once locked doubles the wait.
inline constexpr std::uint32_t kAccountFailuresAllowed = 5;
inline constexpr std::uint32_t kAddressFailuresAllowed = 20;
inline constexpr std::int64_t kFirstWaitMs = 30'000;
inline constexpr std::int64_t kLongestWaitMs = 900'000;
// Failures this old, once their wait is over, no longer count.
inline constexpr std::int64_t kFailuresForgottenAfterMs = 86'400'000;
// Invitation codes: unknown codes within the last minute, per address and from everyone. With 60
// a minute, one 6-digit code lives its 15 minutes through at most 900 guesses: under 0.1 %.
inline constexpr std::int64_t kCodeWindowMs = 60'000;
inline constexpr std::size_t kCodeFailuresPerAddress = 10;
inline constexpr std::size_t kCodeFailuresOverall = 60;
// Accounts, or addresses, kept at most; beyond, the one whose last failure is oldest goes.
inline constexpr std::size_t kMaxTrackedPerKind = 1000;

struct FailedSignIns {
  std::uint32_t count = 0;
  std::int64_t last_ms = 0;
  std::int64_t locked_until_ms = 0;  // 0: not locked
};

struct AttemptLimits {
  std::map<std::string, FailedSignIns> accounts;   // by lower-cased identifier
  std::map<std::string, FailedSignIns> addresses;  // by client address
  std::map<std::string, std::deque<std::int64_t>> code_failures_by_address;  // times, oldest first
  std::deque<std::int64_t> code_failures;                                    // from every address
};

// How long the sender must still wait before signing in to `account` ("" when no account was
// named) from `address`; nothing when it may try now.
std::optional<std::int64_t> sign_in_wait(const AttemptLimits& limits, std::string_view account,
                                         std::string_view address, std::int64_t now_ms);

// A wrong PIN or password for `account`, or an unknown identifier (`account` empty): counted
// against the address, and against the account when there is one.
void count_failed_sign_in(AttemptLimits& limits, std::string_view account, std::string_view address,
                          std::int64_t now_ms);

// A successful sign-in clears the account's failures (the address keeps its own).
void clear_failed_sign_ins(AttemptLimits& limits, std::string_view account);

// How long `address` must still wait before trying another invitation code; nothing when it may now.
std::optional<std::int64_t> invitation_code_wait(AttemptLimits& limits, std::string_view address,
                                                 std::int64_t now_ms);

void count_unknown_invitation_code(AttemptLimits& limits, std::string_view address, std::int64_t now_ms);

// "Trop de tentatives : réessayez dans {n} s.", n in whole seconds rounded up.
std::string too_many_attempts_message(std::int64_t wait_ms);

// The form kept in the state file, and back; unreadable parts are skipped.
Json attempt_limits_json(const AttemptLimits& limits);
AttemptLimits read_attempt_limits(const Json& saved);

}  // namespace keldra_gymora::lan
