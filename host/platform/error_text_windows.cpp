#include "platform/error_text.hpp"
#include "platform/windows_text.hpp"

#include <windows.h>

namespace keldra_gymora::platform {

std::string last_error_text() {
  const DWORD error = GetLastError();
  return error != 0 ? windows::error_text(error) : std::string(kUnknownSystemError);
}

std::string error_text(const std::error_code& error) {
  // Only the system's own codes have a French text; the C library's (errno) would be English.
  if (error.category() == std::system_category() && error.value() != 0) {
    return windows::error_text(static_cast<unsigned long>(error.value()));
  }
  return std::string(kUnknownSystemError);
}

}  // namespace keldra_gymora::platform
