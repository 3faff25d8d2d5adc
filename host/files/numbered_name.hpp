#pragma once
// The names a saved file takes when its own is already taken in the folder: "bilan.pdf", then
// "bilan (2).pdf", "bilan (3).pdf"…, so an earlier file is never replaced.

#include <string>
#include <string_view>

namespace keldra_gymora::files {

// `name` itself for copy 1; for copy n ≥ 2, " (n)" placed before the extension (the letters and
// digits after the last "."), or at the end when there is none.
std::string numbered_name(std::string_view name, unsigned copy);

}  // namespace keldra_gymora::files
