#pragma once
// ouvrir_url_externe: opens a WhatsApp click-to-chat link in the user's browser or WhatsApp;
// every other address is refused.

#include "commands/outcome.hpp"
#include "files/opener.hpp"

#include <string_view>

namespace keldra_gymora::files {

inline constexpr std::string_view kLinkRefused =
    "Seule l'ouverture volontaire de WhatsApp est autorisée.";

// Accepts only "https://{click-to-chat host}/..." compared byte for byte; a refused link is never
// handed to `open`.
Outcome open_external_link(std::string_view url, const Opener& open);

}  // namespace keldra_gymora::files
