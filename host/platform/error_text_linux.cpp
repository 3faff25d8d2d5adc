/*
 * Linux keeps the C library's strerror texts, with the fixed unknown text when errno is 0.
 */
#include "platform/error_text.hpp"

#include <cerrno>
#include <cstring>

namespace keldra_gymora::platform {

std::string last_error_text() {
  const int error = errno;
  return error != 0 ? std::string(std::strerror(error)) : std::string(kUnknownSystemError);
}

std::string error_text(const std::error_code& error) { return error.message(); }

}  // namespace keldra_gymora::platform
