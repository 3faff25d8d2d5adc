#pragma once
// The application closing itself, not by its user's hand: once an update's installer runs where it
// replaces the running program (Windows), the window goes a few seconds later, once the update card
// has said so. Asked from any thread; the window backends look on their own.

#include <atomic>
#include <chrono>
#include <limits>

namespace keldra_gymora {

// Long enough for the page to receive the answer and show "Installeur lancé — l'application va se
// fermer"; the installer waits for the program meanwhile.
inline constexpr std::chrono::seconds kCloseAfterInstallerStarted{3};

class CloseRequest {
 public:
  using Clock = std::chrono::steady_clock;

  // The window closes at `at`; an earlier time already asked for stands.
  void close_at(Clock::time_point at) {
    const auto wanted = at.time_since_epoch().count();
    auto current = at_.load();
    while (wanted < current && !at_.compare_exchange_weak(current, wanted)) {
    }
  }

  bool due(Clock::time_point now) const { return now.time_since_epoch().count() >= at_.load(); }

 private:
  std::atomic<Clock::rep> at_{std::numeric_limits<Clock::rep>::max()};
};

// The program's one request.
inline CloseRequest& application_close() {
  static CloseRequest request;
  return request;
}

}  // namespace keldra_gymora
