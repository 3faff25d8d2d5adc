/*
 * Makes writes durable on Windows. Files are written through an owning handle in bounded chunks
 * and flushed with FlushFileBuffers. Renames use MoveFileExW with write-through, which stands in
 * for flushing the folder. The Handle wrapper closes on destruction unless close() ran first, so
 * write_file can report a failed close.
 */
#include "platform/durable.hpp"

#include "platform/windows_text.hpp"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace keldra_gymora::platform {
namespace {

// INVALID_HANDLE_VALUE marks no handle: CreateFileW's failure value, and what close() leaves so
// the destructor does not close again.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now; the system's error code when closing failed (0 when it did not).
  DWORD close() {
    const bool closed = CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed ? 0 : GetLastError();
  }

 private:
  HANDLE handle_;
};

}  // namespace

std::optional<std::string> write_file(const std::filesystem::path& path, std::string_view bytes) {
  // No sharing while writing; CREATE_ALWAYS truncates an existing file.
  Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return windows::error_text(GetLastError());
  // WriteFile takes a DWORD count, so bodies go in chunks of 1 GiB; a 3.5 GiB body takes at least
  // four calls.
  constexpr std::size_t kChunkBytes = 1u << 30;
  for (std::size_t at = 0; at < bytes.size();) {
    DWORD written = 0;
    const auto n = static_cast<DWORD>(std::min(kChunkBytes, bytes.size() - at));
    // A success that wrote nothing would loop forever, so it counts as a failure.
    if (!WriteFile(file.get(), bytes.data() + at, n, &written, nullptr) || written == 0) {
      return windows::error_text(GetLastError());
    }
    // Advances by what was written, which may be less than asked.
    at += written;
  }
  // A failed close is reported rather than lost in the destructor.
  if (const DWORD error = file.close()) return windows::error_text(error);
  return std::nullopt;
}

std::optional<std::string> flush_to_disk(const std::filesystem::path& path) {
  const DWORD kind = GetFileAttributesW(path.c_str());
  if (kind == INVALID_FILE_ATTRIBUTES) return windows::error_text(GetLastError());
  // A folder's names are made durable by the write-through rename below, not by flushing the folder,
  // which Windows does not offer.
  if ((kind & FILE_ATTRIBUTE_DIRECTORY) != 0) return std::nullopt;
  // FlushFileBuffers needs write access; every sharing mode is allowed so a file others hold open
  // can still be flushed.
  Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return windows::error_text(GetLastError());
  if (!FlushFileBuffers(file.get())) return windows::error_text(GetLastError());
  return std::nullopt;
}

std::optional<std::string> replace_on_disk(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Write-through makes the call return only once the move is on the disk, so no folder flush
  // follows.
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return windows::error_text(GetLastError());
  }
  return std::nullopt;
}

NewName rename_unless_taken(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without the replace flag the move itself refuses a taken name, in the same step.
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return {true, std::nullopt};
    return {false, windows::error_text(error)};
  }
  // Not taken and no error.
  return {};
}

}  // namespace keldra_gymora::platform
