/*
 * Serves the interface to browsers. bundle_lookup returns a FileLookup closure over the embedded
 * assets, falling back to the "../dist" folder when KELDRA_DEV_DIST is defined.
 * interface_file_response sends the interface page for the root, for the join-team paths and for
 * any last segment without a dot. Other paths have their leading slashes stripped, are checked
 * with is_servable_path, and are looked up. interface_page_response inserts the Wi-Fi marker into
 * index.html.
 */
#include "lan/interface_files.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "assets/embedded_assets.hpp"
#include "lan/text.hpp"

namespace keldra_gymora::lan {
namespace {

constexpr std::string_view kWifiMeta = R"(<meta name="keldra-wifi-host" content="1" />)";

#ifdef KELDRA_DEV_DIST
std::optional<FoundFile> dist_file(std::string_view relative_path) {
  // The path is relative to the process's working directory.
  const auto path = std::filesystem::path("..") / "dist" / std::filesystem::path(std::string(relative_path));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The whole file is read into a shared string. `owner` is set, so the response body keeps those
  // bytes alive.
  auto bytes = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return FoundFile{std::string(dist_content_type(relative_path)), *bytes, bytes};
}
#endif

}  // namespace

FileLookup bundle_lookup() {
  return [](std::string_view relative_path) -> std::optional<FoundFile> {
    if (const assets::Asset* asset = assets::find(relative_path)) {
      // An embedded asset has no owner: its bytes are borrowed for the program's lifetime.
      return FoundFile{std::string(asset->content_type),
                       {reinterpret_cast<const char*>(asset->bytes.data()), asset->bytes.size()},
                       nullptr};
    }
#ifdef KELDRA_DEV_DIST
    return dist_file(relative_path);
#else
    return std::nullopt;
#endif
  };
}

std::string_view dist_content_type(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "application/javascript; charset=utf-8"},
      {".mjs", "application/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".json", "application/json; charset=utf-8"},
      {".woff2", "font/woff2"},
      {".ico", "image/x-icon"},
  }};
  const std::string lower = ascii_lowercase(path);
  // The first ending that matches wins. Lower-casing first means "LOGO.PNG" is served as
  // image/png.
  for (const auto& [ending, type] : kTypes) {
    if (lower.ends_with(ending)) return type;
  }
  return "application/octet-stream";
}

bool is_servable_path(std::string_view relative_path) {
  // ".." is refused anywhere in the path, so even "a..b.js" is rejected.
  return !relative_path.empty() && relative_path.find("..") == std::string_view::npos &&
         relative_path.find_first_of(std::string_view("\\:\0", 3)) == std::string_view::npos &&
         relative_path.front() != '/';
}

HttpResponse interface_file_response(std::string_view decoded_path, const FileLookup& files) {
  if (decoded_path == "/" || decoded_path == "/rejoindre-equipe" || decoded_path.starts_with("/rejoindre-equipe/")) {
    return interface_page_response(files);
  }
  const auto slash = decoded_path.rfind('/');
  const std::string_view last_segment = slash == std::string_view::npos ? decoded_path : decoded_path.substr(slash + 1);
  // A last segment without a dot, such as "/equipe/42", or an empty one, as in "/x/", gets the
  // page rather than a 404.
  if (last_segment.find('.') == std::string_view::npos) return interface_page_response(files);

  std::string_view relative = decoded_path;
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  if (!is_servable_path(relative)) return text_response(404, "Not Found");
  auto found = files(relative);
  if (!found) return text_response(404, "Not Found");
  HttpResponse r{200, std::move(found->content_type), {}};
  // Development files carry an owner and are shared. Embedded ones are borrowed as static bytes.
  if (found->owner) {
    r.body.append_shared(std::move(found->owner));
  } else {
    r.body.append_static(found->bytes);
  }
  return r;
}

HttpResponse interface_page_response(const FileLookup& files) {
  const auto index = files("index.html");
  if (!index) return text_response(404, "index.html introuvable");
  // The page is copied into a string so that it can be edited, with invalid UTF-8 replaced.
  std::string page = utf8_lossy(index->bytes);
  const std::string marked = std::string(kWifiMeta) + "</head>";
  if (page.find("</head>") == std::string::npos) {
    // With no "</head>", the marker is placed at the very start of the page.
    page.insert(0, kWifiMeta);
  } else {
    // Every "</head>" gets the marker. Searching resumes after the replaced text, so the "</head>"
    // just written is not matched again.
    for (std::size_t at = page.find("</head>"); at != std::string::npos; at = page.find("</head>", at + marked.size())) {
      page.replace(at, 7, marked);
    }
  }
  HttpResponse r{200, std::string(kHtmlType), {}};
  r.body.append(std::move(page));
  return r;
}

}  // namespace keldra_gymora::lan
