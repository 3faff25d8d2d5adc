#include "platform/durable.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace keldra_gymora::platform {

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

}  // namespace keldra_gymora::platform
