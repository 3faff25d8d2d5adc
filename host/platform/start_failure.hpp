#pragma once
// Why the program could not start, told where the user will see it.

#include <string_view>

namespace keldra_gymora::platform {

// On the error stream, and in a message box on Windows, whose window programs have no console.
void tell_start_failure(std::string_view title, std::string_view reason);

}  // namespace keldra_gymora::platform
