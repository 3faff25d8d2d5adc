#pragma once
// The interface files served to collaborators' browsers: the embedded bundle (the same files as the
// desktop window), the interface page with its Wi-Fi marker, and the 404 of unknown files.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lan/http_response.hpp"

namespace keldra_gymora::lan {

struct FoundFile {
  std::string content_type;
  std::string_view bytes;
  // When set, `bytes` are all of *owner; unset, they live as long as the program (embedded bundle).
  std::shared_ptr<const std::string> owner;
};

// Finds a file by its relative path ("assets/index-abc.js").
using FileLookup = std::function<std::optional<FoundFile>(std::string_view relative_path)>;

// The embedded bundle; in development builds (KELDRA_DEV_DIST) then the folder "../dist".
FileLookup bundle_lookup();

// Content type of a file of the development folder, by its lower-cased ending.
std::string_view dist_content_type(std::string_view path);

// False for relative paths that could leave the bundle's folder: "..", a backslash, a drive letter
// or any other ":", a NUL.
bool is_servable_path(std::string_view relative_path);

// GET or HEAD of a path outside the API: the interface page, a bundle file or 404 "Not Found".
HttpResponse interface_file_response(std::string_view decoded_path, const FileLookup& files);

// "index.html" with the marker <meta name="keldra-wifi-host" …> before "</head>".
HttpResponse interface_page_response(const FileLookup& files);

}  // namespace keldra_gymora::lan
