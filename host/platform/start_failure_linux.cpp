/*
 * Reports a start failure on the error stream only: title, then reason.
 */
#include "platform/start_failure.hpp"

#include <iostream>

namespace keldra_gymora::platform {

void tell_start_failure(std::string_view title, std::string_view reason) {
  std::cerr << title << '\n' << reason << '\n';
}

}  // namespace keldra_gymora::platform
