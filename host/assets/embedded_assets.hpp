#pragma once
// The interface bundle compiled into the program: looked up by path, served by the window's scheme
// and by the Wi-Fi server alike.

#include <cstdint>
#include <span>
#include <string_view>

namespace keldra_gymora::assets {

struct Asset {
  std::string_view path;          // relative to the bundle root, "/"-separated, e.g. "assets/index-abc.js"
  std::string_view content_type;  // e.g. "text/html; charset=utf-8"
  std::span<const std::uint8_t> bytes;
};

// The file at `path` (no leading "/"), or nullptr when the bundle has no such file.
const Asset* find(std::string_view path);

// Every file of the bundle, sorted by path.
std::span<const Asset> all();

// The content type for a file name, by extension.
std::string_view content_type_for(std::string_view path);

}  // namespace keldra_gymora::assets
