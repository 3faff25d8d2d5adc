/*
 * Starts a long sleep and checks that it is seen running, that it ends within five seconds of
 * close_windows, and that a second close_windows after its end is accepted.
 */
#include "platform/browser_process.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace keldra_gymora::platform {
namespace {

using namespace std::chrono_literals;

TEST(StartedProcess, AskedToCloseItsWindowsItEnds) {
  auto started = start_watched({"/bin/sleep", "30"});
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<StartedProcess>>(started));
  auto& process = *std::get<std::unique_ptr<StartedProcess>>(started);
  EXPECT_FALSE(process.has_exited());

  process.close_windows();
  // has_exited never waits, so the end is polled every 20 ms up to the limit.
  const auto limit = std::chrono::steady_clock::now() + 5s;
  while (!process.has_exited() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(process.has_exited());
  process.close_windows();
}

}  // namespace
}  // namespace keldra_gymora::platform
