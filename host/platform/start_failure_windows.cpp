/*
 * Reports a start failure on the error stream, then in an error message box that the user has to
 * dismiss.
 */
#include "platform/start_failure.hpp"

#include "platform/windows_text.hpp"

#include <windows.h>

#include <iostream>

namespace keldra_gymora::platform {

using windows::widen;

void tell_start_failure(std::string_view title, std::string_view reason) {
  std::cerr << title << '\n' << reason << '\n';
  const auto wide_title = widen(title);
  const auto wide_reason = widen(reason);
  // If either text is not valid UTF-8, the message reaches only the error stream.
  if (!wide_title || !wide_reason) return;
  MessageBoxW(nullptr, wide_reason->c_str(), wide_title->c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace keldra_gymora::platform
