#pragma once
// When the browser window is gone. Each page of the window holds one keep-alive request open; the
// host ends once the browser it started has exited with no page left, or once no page has held a
// keep-alive for kGrace (Edge may keep its processes alive after its last window closes).
// A browser that exits before any page came handed the window to one of its own already running on
// the same profile: that page gets kGrace to arrive. Until a first page comes, a running browser
// is still starting, however long it takes.

#include <chrono>

namespace keldra_gymora {

class WindowPresence {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kGrace{10};

  void page_arrived();
  void page_left(Clock::time_point now);
  void browser_exited(Clock::time_point now);
  bool window_gone(Clock::time_point now) const;

 private:
  int pages_ = 0;
  bool page_seen_ = false;
  bool browser_running_ = true;
  // The browser exited after pages came: they were its own, and went with it.
  bool took_window_along_ = false;
  Clock::time_point quiet_since_{};
};

}  // namespace keldra_gymora
