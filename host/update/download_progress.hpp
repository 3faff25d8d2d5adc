#pragma once
// The installer download that runs, followed and stopped from other threads: the page asks how far it
// is once a second and may cancel it; a window that closes stops it and any later one for good.

#include <cstdint>
#include <mutex>
#include <optional>

namespace keldra_gymora::update {

class DownloadProgress {
 public:
  struct Snapshot {
    bool running = false;
    std::uint64_t received = 0;
    std::optional<std::uint64_t> announced;
  };
  enum class Start { started, already_running, closing };

  // A download begins, counted from zero; refused while another runs or once stopped for good.
  Start begin(std::optional<std::uint64_t> announced);
  void received(std::uint64_t bytes);
  void end();

  // The running download must stop: cancelled by the page, or stopped for good.
  bool stop_asked() const;
  // Asks the running download to stop; false when none runs.
  bool cancel();
  // The application is closing: the running download stops and no other begins.
  void stop_for_good();

  Snapshot snapshot() const;

 private:
  mutable std::mutex mutex_;
  Snapshot state_;
  bool cancel_asked_ = false;
  bool closing_ = false;
};

// The process's one: there is one update folder and one window.
DownloadProgress& installer_download_progress();

}  // namespace keldra_gymora::update
