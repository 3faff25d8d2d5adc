#include "files/numbered_name.hpp"

#include <algorithm>
#include <cctype>

namespace keldra_gymora::files {
namespace {

// Where the extension starts, or the end of the name: only the last part counts, the one that tells
// the system which program opens the file, and only when it is a plain word ("rapport 12.05 mars"
// has none).
std::size_t extension_start(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return name.size();
  const auto extension = name.substr(dot + 1);
  const bool word = std::all_of(extension.begin(), extension.end(),
                                [](unsigned char c) { return std::isalnum(c) != 0; });
  return word ? dot : name.size();
}

}  // namespace

std::string numbered_name(std::string_view name, unsigned copy) {
  if (copy <= 1) return std::string(name);
  const auto at = extension_start(name);
  return std::string(name.substr(0, at)) + " (" + std::to_string(copy) + ")" + std::string(name.substr(at));
}

}  // namespace keldra_gymora::files
