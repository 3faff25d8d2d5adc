/*
 * Keeps one download's running state behind a mutex, so a download thread, a polling page and a
 * closing window can use it together. begin opens a run and end closes it, on every way out.
 * cancel raises a flag that only lasts for the run, while stop_for_good raises one that outlives
 * every run. stop_asked reports either flag.
 */
#include "update/download_progress.hpp"

namespace keldra_gymora::update {

DownloadProgress::Start DownloadProgress::begin(std::optional<std::uint64_t> announced) {
  std::lock_guard lock(mutex_);
  if (closing_) return Start::closing;
  if (state_.running) return Start::already_running;
  // A new run counts from zero and drops any cancel left from an earlier run, so an old cancel
  // never stops this one.
  state_ = {.running = true, .received = 0, .announced = announced};
  cancel_asked_ = false;
  return Start::started;
}

void DownloadProgress::received(std::uint64_t bytes) {
  std::lock_guard lock(mutex_);
  state_.received += bytes;
}

void DownloadProgress::end() {
  std::lock_guard lock(mutex_);
  // Resets the snapshot to not running, zero bytes and no announced size, but leaves closing_ set,
  // so begin keeps answering closing afterwards.
  state_ = {};
  cancel_asked_ = false;
}

bool DownloadProgress::stop_asked() const {
  std::lock_guard lock(mutex_);
  return cancel_asked_ || closing_;
}

bool DownloadProgress::cancel() {
  std::lock_guard lock(mutex_);
  // A cancel with no running download is dropped rather than stored, so it cannot stop a later
  // run.
  if (!state_.running) return false;
  cancel_asked_ = true;
  return true;
}

void DownloadProgress::stop_for_good() {
  std::lock_guard lock(mutex_);
  closing_ = true;
}

DownloadProgress::Snapshot DownloadProgress::snapshot() const {
  std::lock_guard lock(mutex_);
  return state_;
}

DownloadProgress& installer_download_progress() {
  static DownloadProgress progress;
  return progress;
}

}  // namespace keldra_gymora::update
