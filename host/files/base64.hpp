#pragma once
// Decoding of the Base64 content the page sends with a file.

#include <optional>
#include <string>
#include <string_view>

namespace keldra_gymora::files {

inline constexpr std::string_view kInvalidBase64 = "Caractère base64 invalide";

// Standard alphabet. Spaces, tabs, line feeds, form feeds and carriage returns are ignored;
// decoding stops at the first "=" (what follows is ignored); bits that do not fill a last byte
// are dropped. Any other character makes the whole text invalid: nothing is returned.
std::optional<std::string> decode_base64(std::string_view text);

}  // namespace keldra_gymora::files
