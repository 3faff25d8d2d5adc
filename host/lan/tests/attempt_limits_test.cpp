/*
 * Checks the attempt limits by replaying scripted failures and successes at set times, then asking
 * how long an account, an address or the invitation codes must wait. Each case is also passed
 * through the saved JSON form, so a restart must give the same answer. Other tests cover the wait
 * message's rounding, reading a malformed saved form piece by piece, and the cap on how many
 * addresses are tracked.
 */
#include "lan/attempt_limits.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace keldra_gymora::lan {
namespace {

constexpr std::int64_t kSecond = 1000;
// A fixed base time in milliseconds; every event and every question is an offset from it.
constexpr std::int64_t kT0 = 1'700'000'000'000;

// wrong_sign_in counts a failed sign-in for an account and an address, sign_in clears the
// account's failures, and unknown_code counts an unknown invitation code for an address.
enum class Event { wrong_sign_in, sign_in, unknown_code };

// `count` events, the first at kT0 + `at_ms`, then one every `every_ms`.
struct Steps {
  Event event;
  std::string account;
  std::string address;
  std::int64_t at_ms;
  int count = 1;
  std::int64_t every_ms = 0;
};

// Which wait the case asks for: the sign-in wait, which takes an account and an address, or the
// invitation-code wait, which takes only an address.
enum class Ask { sign_in, code };

struct Case {
  const char* what;
  std::vector<Steps> steps;
  Ask ask;
  std::string account;
  std::string address;
  std::int64_t at_ms;
  // The expected wait in milliseconds; empty means no wait.
  std::optional<std::int64_t> wait_ms;
};

// Replays every step in order on fresh limits and returns the wait asked for. The reloaded copy is
// checked alongside, so a field that the saved form loses makes the case fail.
std::optional<std::int64_t> replay(const Case& c) {
  AttemptLimits limits;
  for (const Steps& s : c.steps) {
    for (int i = 0; i < s.count; ++i) {
      // With count 5 and every_ms 0, all five events land at the same instant, kT0 + at_ms.
      const std::int64_t now = kT0 + s.at_ms + i * s.every_ms;
      switch (s.event) {
        case Event::wrong_sign_in: count_failed_sign_in(limits, s.account, s.address, now); break;
        case Event::sign_in: clear_failed_sign_ins(limits, s.account); break;
        case Event::unknown_code: count_unknown_invitation_code(limits, s.address, now); break;
      }
    }
  }
  // Through the saved form, as after a restart: the answer must be the same.
  AttemptLimits reloaded = read_attempt_limits(Json::parse(to_text(attempt_limits_json(limits))));
  const std::int64_t now = kT0 + c.at_ms;
  if (c.ask == Ask::sign_in) {
    const auto wait = sign_in_wait(limits, c.account, c.address, now);
    EXPECT_EQ(sign_in_wait(reloaded, c.account, c.address, now), wait) << "after a reload";
    return wait;
  }
  const auto wait = invitation_code_wait(limits, c.address, now);
  EXPECT_EQ(invitation_code_wait(reloaded, c.address, now), wait) << "after a reload";
  return wait;
}

TEST(AttemptLimits, WaitsFollowTheFailures) {
  using E = Event;
  // Worked cases: the fifth wrong PIN locks the account for 30 s. Each further failure at the
  // lock's end doubles it (60 s, then 120 s) until it is held at 900 s. Ten unknown codes one
  // second apart from 0 s, asked about at 10 s, wait 50 s, until the code at 0 s leaves the minute
  // at 60 s. 54 codes at 0 s plus 6 at 6 s reach sixty, so at 20 s every address waits 40 s.
  const std::int64_t day = 86'400'000;
  // After a lock of `wait` that started at `at`, the next failure comes at its end.
  const Case cases[] = {
      {"four wrong PINs: no wait", {{E::wrong_sign_in, "awa", "X", 0, 4, kSecond}}, Ask::sign_in, "awa", "X", 4 * kSecond, {}},
      {"the fifth locks the account for 30 s", {{E::wrong_sign_in, "awa", "X", 0, 5, 0}}, Ask::sign_in, "awa", "X", 0, 30 * kSecond},
      {"the wait counts down", {{E::wrong_sign_in, "awa", "X", 0, 5, 0}}, Ask::sign_in, "awa", "X", 10 * kSecond, 20 * kSecond},
      {"the lock ends after 30 s", {{E::wrong_sign_in, "awa", "X", 0, 5, 0}}, Ask::sign_in, "awa", "X", 30 * kSecond, {}},
      {"a locked account is locked from every address", {{E::wrong_sign_in, "awa", "X", 0, 5, 0}}, Ask::sign_in, "awa", "Y", kSecond, 29 * kSecond},
      {"another account from the same address is not", {{E::wrong_sign_in, "awa", "X", 0, 5, 0}}, Ask::sign_in, "bob", "X", kSecond, {}},
      {"one more failure after the lock doubles it",
       {{E::wrong_sign_in, "awa", "X", 0, 5, 0}, {E::wrong_sign_in, "awa", "X", 30 * kSecond}},
       Ask::sign_in, "awa", "X", 30 * kSecond, 60 * kSecond},
      {"and again",
       {{E::wrong_sign_in, "awa", "X", 0, 5, 0}, {E::wrong_sign_in, "awa", "X", 30 * kSecond}, {E::wrong_sign_in, "awa", "X", 90 * kSecond}},
       Ask::sign_in, "awa", "X", 90 * kSecond, 120 * kSecond},
      {"the wait stops growing at 15 minutes",
       {{E::wrong_sign_in, "awa", "X", 0, 5, 0}, {E::wrong_sign_in, "awa", "X", 900 * kSecond, 8, 900 * kSecond}},
       Ask::sign_in, "awa", "X", 900 * kSecond * 8, 900 * kSecond},
      {"a success clears the account's failures",
       {{E::wrong_sign_in, "awa", "X", 0, 4, 0}, {E::sign_in, "awa", "X", 0}, {E::wrong_sign_in, "awa", "X", kSecond, 4, 0}},
       Ask::sign_in, "awa", "X", kSecond, {}},
      {"failures a day old are forgotten",
       {{E::wrong_sign_in, "awa", "X", 0, 4, 0}, {E::wrong_sign_in, "awa", "X", day + kSecond}},
       Ask::sign_in, "awa", "X", day + kSecond, {}},
      {"an address is locked after 20 failures whatever the accounts",
       {{E::wrong_sign_in, "awa", "X", 0, 4, 0}, {E::wrong_sign_in, "bob", "X", 0, 4, 0}, {E::wrong_sign_in, "", "X", 0, 12, 0}},
       Ask::sign_in, "chantal", "X", kSecond, 29 * kSecond},
      {"nineteen do not lock it",
       {{E::wrong_sign_in, "awa", "X", 0, 4, 0}, {E::wrong_sign_in, "", "X", 0, 15, 0}},
       Ask::sign_in, "chantal", "X", kSecond, {}},
      {"a locked address does not lock another address",
       {{E::wrong_sign_in, "", "X", 0, 20, 0}}, Ask::sign_in, "awa", "Y", kSecond, {}},
      {"a locked address waits even for an unnamed account",
       {{E::wrong_sign_in, "", "X", 0, 20, 0}}, Ask::sign_in, "", "X", 0, 30 * kSecond},
      {"a success does not clear the address",
       {{E::wrong_sign_in, "", "X", 0, 20, 0}, {E::sign_in, "awa", "X", 0}}, Ask::sign_in, "awa", "X", 0, 30 * kSecond},

      {"nine unknown codes in a minute: no wait", {{E::unknown_code, "", "X", 0, 9, kSecond}}, Ask::code, "", "X", 9 * kSecond, {}},
      {"the tenth makes the address wait until the first leaves the minute",
       {{E::unknown_code, "", "X", 0, 10, kSecond}}, Ask::code, "", "X", 10 * kSecond, 50 * kSecond},
      {"the minute slides", {{E::unknown_code, "", "X", 0, 10, 0}}, Ask::code, "", "X", 60 * kSecond, {}},
      {"another address may go on", {{E::unknown_code, "", "X", 0, 10, 0}}, Ask::code, "", "Y", kSecond, {}},
      {"sixty in a minute from everyone make everyone wait",
       {{E::unknown_code, "", "A", 0, 9, 0}, {E::unknown_code, "", "B", 0, 9, 0}, {E::unknown_code, "", "C", 0, 9, 0},
        {E::unknown_code, "", "D", 0, 9, 0}, {E::unknown_code, "", "E", 0, 9, 0}, {E::unknown_code, "", "F", 0, 9, 0},
        {E::unknown_code, "", "G", 6 * kSecond, 6, 0}},
       Ask::code, "", "Z", 20 * kSecond, 40 * kSecond},
      {"fifty-nine do not",
       {{E::unknown_code, "", "A", 0, 9, 0}, {E::unknown_code, "", "B", 0, 9, 0}, {E::unknown_code, "", "C", 0, 9, 0},
        {E::unknown_code, "", "D", 0, 9, 0}, {E::unknown_code, "", "E", 0, 9, 0}, {E::unknown_code, "", "F", 0, 9, 0},
        {E::unknown_code, "", "G", 0, 5, 0}},
       Ask::code, "", "Z", kSecond, {}},
      {"wrong sign-ins do not count as codes", {{E::wrong_sign_in, "", "X", 0, 30, 0}}, Ask::code, "", "X", 0, {}},
      {"unknown codes do not count as sign-ins", {{E::unknown_code, "", "X", 0, 30, 0}}, Ask::sign_in, "awa", "X", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SCOPED_TRACE adds the case's text to any failure, since every case runs inside this one
    // test.
    EXPECT_EQ(replay(c), c.wait_ms);
  }
}

// The wait is given in milliseconds, and the message shows whole seconds rounded up: 29 001 ms
// gives 30 s, and 1 ms gives 1 s.
TEST(AttemptLimits, MessageRoundsTheSecondsUp) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {30'000, "Trop de tentatives : réessayez dans 30 s."},
      {29'001, "Trop de tentatives : réessayez dans 30 s."},
      {1, "Trop de tentatives : réessayez dans 1 s."},
      {900'000, "Trop de tentatives : réessayez dans 900 s."},
  };
  for (const auto& [wait, message] : cases) EXPECT_EQ(too_many_attempts_message(wait), message);
}

// The account whose failure count is not a number is dropped, and a list found where an object is
// expected is ignored. A non-number inside a code list is skipped and the rest is sorted (3, "x",
// 1 gives 1, 3), while an empty list leaves no entry. A null document gives empty limits.
TEST(AttemptLimits, ASavedFormThatIsOddIsReadPieceByPiece) {
  const AttemptLimits read = read_attempt_limits(Json::parse(
      R"({"comptes":{"awa":{"echecs":5,"dernier_echec_ms":10,"bloque_jusqu_ms":30010},"bob":{"echecs":"5"}},
          "adresses":[1],"codes_par_adresse":{"X":[3,"x",1],"Y":[]},"codes":{"a":1}})"));
  ASSERT_EQ(read.accounts.size(), 1u);
  EXPECT_EQ(read.accounts.at("awa").locked_until_ms, 30010);
  EXPECT_TRUE(read.addresses.empty());
  ASSERT_EQ(read.code_failures_by_address.size(), 1u);
  EXPECT_EQ(read.code_failures_by_address.at("X"), (std::deque<std::int64_t>{1, 3}));
  EXPECT_TRUE(read.code_failures.empty());
  EXPECT_TRUE(read_attempt_limits(Json()).accounts.empty());
}

// Each address fails once, one millisecond after the previous one, so the first is the oldest.
// After kMaxTrackedPerKind + 50 of them the map holds exactly the cap, with the newest kept and
// the first one gone.
TEST(AttemptLimits, ManyAddressesKeepTheListBounded) {
  AttemptLimits limits;
  for (std::size_t i = 0; i < kMaxTrackedPerKind + 50; ++i) {
    count_failed_sign_in(limits, "", "10.0." + std::to_string(i), kT0 + static_cast<std::int64_t>(i));
  }
  EXPECT_EQ(limits.addresses.size(), kMaxTrackedPerKind);
  EXPECT_TRUE(limits.addresses.contains("10.0." + std::to_string(kMaxTrackedPerKind + 49)));
  EXPECT_FALSE(limits.addresses.contains("10.0.0")) << "the oldest goes first";
}

}  // namespace
}  // namespace keldra_gymora::lan
