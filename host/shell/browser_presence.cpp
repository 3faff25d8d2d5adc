/*
 * Tracks open pages and whether the browser is running, so that window_gone can decide against
 * kGrace. page_left and browser_exited record the caller's time as quiet_since_.
 */
#include "shell/browser_presence.hpp"

namespace keldra_gymora {

void WindowPresence::page_arrived() {
  ++pages_;
  page_seen_ = true;
}

void WindowPresence::page_left(Clock::time_point now) {
  // Extra departures cannot drive the count below zero.
  if (pages_ > 0) --pages_;
  if (pages_ == 0) quiet_since_ = now;
}

void WindowPresence::browser_exited(Clock::time_point now) {
  // Only the first exit is counted.
  if (!browser_running_) return;
  browser_running_ = false;
  if (page_seen_) {
    took_window_along_ = true;
  } else {
    quiet_since_ = now;
  }
}

bool WindowPresence::window_gone(Clock::time_point now) const {
  if (pages_ > 0) return false;
  if (!page_seen_ && browser_running_) return false;
  if (took_window_along_) return true;
  return now - quiet_since_ >= kGrace;
}

}  // namespace keldra_gymora
