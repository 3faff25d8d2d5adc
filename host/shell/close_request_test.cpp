/*
 * Tests that a CloseRequest becomes due from the earliest time ever asked for, by replaying table
 * cases against a fresh request each. Times are offsets from a fixed t0 on the steady clock, so
 * that every case is independent of the real clock.
 */
#include "shell/close_request.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace keldra_gymora {
namespace {

using namespace std::chrono_literals;
using Clock = CloseRequest::Clock;

TEST(CloseRequest, IsDueFromTheEarliestTimeAskedFor) {
  // A start point away from the clock's epoch, so that every time asked for and looked at is a
  // positive count well below the unset maximum.
  const Clock::time_point t0{100s};
  struct Case {
    const char* name;
    std::vector<Clock::duration> asked;  // after t0, in the order asked
    Clock::duration looked;              // after t0
    bool due;
  };
  // With nothing asked for, the stored time stays at the representation's maximum, so even 1000s
  // later is not due; with several requests, only the smallest time counts, in either order of
  // asking.
  const Case cases[] = {
      {"never asked", {}, 1000s, false},
      {"before the time asked", {3s}, 2s, false},
      {"at the time asked", {3s}, 3s, true},
      {"after it", {3s}, 10s, true},
      {"a later request does not put it off", {3s, 60s}, 4s, true},
      {"an earlier request brings it forward", {60s, 3s}, 4s, true},
  };
  for (const auto& c : cases) {
    // A new request per case, so that an earlier case's time cannot carry over.
    CloseRequest request;
    for (const auto at : c.asked) request.close_at(t0 + at);
    EXPECT_EQ(request.due(t0 + c.looked), c.due) << c.name;
  }
}

}  // namespace
}  // namespace keldra_gymora
