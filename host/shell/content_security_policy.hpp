#pragma once
// The Content-Security-Policy of the window's pages, sent with every response of the app scheme.

#include <string>
#include <string_view>

namespace keldra_gymora {

// Own origin, inline scripts and styles, evaluation, data: and blob: by default; images and fonts
// from the bundle or data (and blob: for images); connections to the own origin, the maker's two
// HTTPS origins and plain HTTP on any port of 127.0.0.1 and localhost. The bridge travels through
// the webview's message handlers, not through a network origin, so it needs no entry.
std::string content_security_policy(std::string_view maker_domain);

}  // namespace keldra_gymora
