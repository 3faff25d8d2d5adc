#pragma once
// The manifest request: network failures come back inside the result, never as a refusal.

#include "commands/outcome.hpp"

#include <string_view>

namespace keldra_gymora::update {

// A refusal only for a URL outside the manifest endpoints or a redirect off the maker's site; otherwise
// the JSON text
// {"status": number, "body": text, "error": text}.
Outcome fetch_manifest(std::string_view url);

}  // namespace keldra_gymora::update
