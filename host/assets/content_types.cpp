/*
 * Maps a file name to a content type by matching the end of the name against a fixed table of
 * extensions, and falls back to a generic binary type when none matches.
 */
#include "assets/embedded_assets.hpp"

#include <array>
#include <utility>

namespace keldra_gymora::assets {

std::string_view content_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "application/javascript; charset=utf-8"},
      {".mjs", "application/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".ico", "image/x-icon"},
      {".webp", "image/webp"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  // The first table entry whose extension, dot included, ends the name wins. Matching is
  // case-sensitive, so "x.HTML" or a bare "html" gets the binary fallback.
  for (const auto& [ext, type] : kTypes) {
    // Without the size test, size minus extension length would wrap around for short names such as
    // "a" and substr would throw.
    if (path.size() >= ext.size() && path.substr(path.size() - ext.size()) == ext) return type;
  }
  return "application/octet-stream";
}

}  // namespace keldra_gymora::assets
