#include "platform/durable.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace keldra_gymora::platform {

std::optional<std::string> write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return std::string(std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const int write_error = errno;
  const bool closed = std::fclose(f) == 0;
  if (!written) return std::string(std::strerror(write_error));
  if (!closed) return std::string(std::strerror(errno));
  return std::nullopt;
}

std::optional<std::string> flush_to_disk(const std::filesystem::path& path) {
  // fsync flushes the file's (or folder's) own data whichever descriptor asks, so a read-only one,
  // which a folder also accepts, is enough.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::string(std::strerror(errno));
  const int rc = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (rc != 0) return std::string(std::strerror(error));
  return std::nullopt;
}

std::optional<std::string> replace_on_disk(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) return ec.message();
  // The new name lives in the folder's own data.
  return flush_to_disk(to.parent_path());
}

NewName rename_unless_taken(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    const int error = errno;
    if (error == EEXIST) return {true, std::nullopt};
    // Some file systems (network shares among them) cannot rename without replacing; a second hard
    // link refuses a taken name just as surely, and the first one then goes.
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) return {false, std::strerror(error)};
    if (::link(from.c_str(), to.c_str()) != 0) {
      const int link_error = errno;
      if (link_error == EEXIST) return {true, std::nullopt};
      return {false, std::strerror(link_error)};
    }
    if (::unlink(from.c_str()) != 0) return {false, std::strerror(errno)};
  }
  // The new name lives in the folder's own data.
  return {false, flush_to_disk(to.parent_path())};
}

}  // namespace keldra_gymora::platform
