#pragma once
// The identifier of this main device, which collaborators' browsers keep with their queued changes.

#include <optional>
#include <string>
#include <string_view>

namespace keldra_gymora::lan {

// 16 bytes from the system's cryptographic random source as 32 lower-case hex characters; nothing
// if the source failed.
std::optional<std::string> new_device_identifier();

// True for a text of that form.
bool is_device_identifier(std::string_view text);

}  // namespace keldra_gymora::lan
