/*
 * Table test that feeds a fresh WindowPresence a scripted series of page arrivals, page departures
 * and browser exits, then asks window_gone at one chosen time. The cases expect a grace of ten
 * seconds, counted from the last page leaving or from an exit with no page ever seen. A page still
 * open keeps the window present however long.
 */
#include "shell/browser_presence.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace keldra_gymora {
namespace {

using Clock = WindowPresence::Clock;
using std::chrono::seconds;

TEST(BrowserPresence, TheWindowIsGoneWhenItsBrowserExitsOrNoPageHeldOnForTheGrace) {
  // Every time is an offset from a default time point, and the presence is always handed explicit
  // times, so no case depends on the real clock.
  const Clock::time_point t0{};
  struct Case {
    const char* name;
    std::function<void(WindowPresence&)> events;
    Clock::time_point now;
    bool gone;
  };
  const Case cases[] = {
      {"a browser still starting", [](WindowPresence&) {}, t0 + seconds(600), false},
      {"a page holds on", [](WindowPresence& p) { p.page_arrived(); }, t0 + seconds(600), false},
      {"a reload within the grace",
       [&](WindowPresence& p) {
         p.page_arrived();
         p.page_left(t0 + seconds(1));
       },
       t0 + seconds(10), false},
      {"a page reloaded twice, one keep-alive still open",
       [&](WindowPresence& p) {
         // Two arrivals and one departure leave one keep-alive open, so even sixty seconds later
         // the window is not gone.
         p.page_arrived();
         p.page_arrived();
         p.page_left(t0 + seconds(1));
       },
       t0 + seconds(60), false},
      {"the last page gone past the grace, browser still running (Edge in the background)",
       [&](WindowPresence& p) {
         p.page_arrived();
         p.page_left(t0 + seconds(1));
       },
       t0 + seconds(11), true},
      {"the browser exited with its page",
       [&](WindowPresence& p) {
         p.page_arrived();
         // An exit after a page had arrived ends the window at once: gone is true at the very time
         // of the exit, with no grace.
         p.browser_exited(t0 + seconds(5));
         p.page_left(t0 + seconds(5));
       },
       t0 + seconds(5), true},
      {"the browser exited with no page ever: handed to a running one, within the grace",
       [&](WindowPresence& p) { p.browser_exited(t0 + seconds(1)); }, t0 + seconds(10), false},
      {"the browser exited with no page ever, past the grace",
       [&](WindowPresence& p) { p.browser_exited(t0 + seconds(1)); }, t0 + seconds(11), true},
      {"handed over, then its page reloads",
       [&](WindowPresence& p) {
         // An exit before any page counts as a handover, and a page that later arrives and leaves
         // at 30 s is still within the grace at 31 s.
         p.browser_exited(t0 + seconds(1));
         p.page_arrived();
         p.page_left(t0 + seconds(30));
       },
       t0 + seconds(31), false},
  };
  for (const auto& c : cases) {
    // A new presence for each case, so no case inherits another's counts or times.
    WindowPresence presence;
    c.events(presence);
    EXPECT_EQ(presence.window_gone(c.now), c.gone) << c.name;
  }
}

}  // namespace
}  // namespace keldra_gymora
