/*
 * Tests how interface files are served through a FileLookup. fake_bundle answers from an in-memory
 * map and sets each content type to "type/" plus the path, so a test can tell which file answered.
 * Page routes get index.html with a marker meta tag inserted before each "</head>", or in front
 * when there is none, and invalid UTF-8 replaced. File paths with parent steps, backslashes, drive
 * letters, colons, NUL bytes or no match give a plain-text 404.
 */
#include "lan/interface_files.hpp"

#include <gtest/gtest.h>

#include <map>

namespace keldra_gymora::lan {
namespace {

FileLookup fake_bundle(std::map<std::string, std::string> files) {
  // The map sits behind a shared_ptr, so every copy of the returned lookup reads the same files.
  auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(files));
  return [shared](std::string_view path) -> std::optional<FoundFile> {
    const auto it = shared->find(std::string(path));
    if (it == shared->end()) return std::nullopt;
    return FoundFile{"type/" + it->first, it->second, nullptr};
  };
}

TEST(InterfaceFiles, PageRoutesGetTheMarkedPage) {
  const auto files = fake_bundle({{"index.html", "<html><head><title>K</title></head><body></body></html>"},
                                  {"favicon.svg", "<svg/>"},
                                  {"assets/app.js", "js"}});
  const std::string marked =
      R"(<html><head><title>K</title><meta name="keldra-wifi-host" content="1" /></head><body></body></html>)";
  // Each of these gets the page, including a path ending in ".js" under /rejoindre-equipe, an /api
  // path and a directory with a dot in its name.
  for (const char* path : {"/", "/rejoindre-equipe", "/rejoindre-equipe/x.js", "/api/wifi/login", "/membres/42",
                           "/a.b/c"}) {
    SCOPED_TRACE(path);
    const HttpResponse r = interface_file_response(path, files);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.content_type, "text/html; charset=utf-8");
    EXPECT_EQ(r.body.flatten(), marked);
  }
}

TEST(InterfaceFiles, FilesComeFromTheBundleOnly) {
  const auto files = fake_bundle({{"index.html", "<head></head>"}, {"favicon.svg", "<svg/>"}, {"assets/app.js", "js"}});
  using namespace std::string_literals;
  struct Case {
    std::string path;
    int status;
    const char* body;
  };
  const Case cases[] = {
      {"/favicon.svg", 200, "<svg/>"},
      {"//assets/app.js", 200, "js"},
      {"/assets/a..b.js", 404, "Not Found"},
      {"/../x.js", 404, "Not Found"},
      {"/assets/../favicon.svg", 404, "Not Found"},
      {"/assets\\app.js", 404, "Not Found"},
      {"/C:/Windows/win.ini", 404, "Not Found"},
      {"/favicon.svg:stream", 404, "Not Found"},
      {"/favicon.svg\0.png"s, 404, "Not Found"},
      {"/absent.css", 404, "Not Found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const HttpResponse r = interface_file_response(c.path, files);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body.flatten(), c.body);
    if (c.status == 404) {
      EXPECT_EQ(r.content_type, "text/plain");
    }
  }
  // A served file keeps the content type the lookup gave it.
  EXPECT_EQ(interface_file_response("/favicon.svg", files).content_type, "type/favicon.svg");
}

TEST(InterfaceFiles, PageWithoutHeadGetsTheMarkerInFrontAndAMissingPageIsReported) {
  // The marker goes before every "</head>", so this page gets two of them.
  EXPECT_EQ(interface_page_response(fake_bundle({{"index.html", "<p>x</p></head></head>"}})).body.flatten(),
            R"(<p>x</p><meta name="keldra-wifi-host" content="1" /></head><meta name="keldra-wifi-host" content="1" /></head>)");
  // With no "</head>", the marker goes in front of the page, and the invalid byte 0xFF becomes EF
  // BF BD.
  EXPECT_EQ(interface_page_response(fake_bundle({{"index.html", "<p>\xFF</p>"}})).body.flatten(),
            "<meta name=\"keldra-wifi-host\" content=\"1\" /><p>\xEF\xBF\xBD</p>");
  // An empty bundle has no index.html, so the page route answers 404 with its own message.
  const HttpResponse missing = interface_file_response("/", fake_bundle({}));
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body.flatten(), "index.html introuvable");
}

TEST(InterfaceFiles, DevelopmentFolderTypesFollowTheEnding) {
  // Endings are matched without case, as "X.JS" shows. An ending that is not known gets
  // application/octet-stream.
  EXPECT_EQ(dist_content_type("assets/X.JS"), "application/javascript; charset=utf-8");
  EXPECT_EQ(dist_content_type("data.json"), "application/json; charset=utf-8");
  EXPECT_EQ(dist_content_type("font.woff2"), "font/woff2");
  EXPECT_EQ(dist_content_type("archive.tar"), "application/octet-stream");
}

TEST(InterfaceFiles, TheEmbeddedBundleServesItsPageAndIcon) {
  // Uses the real embedded bundle: its page must carry the marker just before "</head>", and its
  // icon must be found.
  const FileLookup bundle = bundle_lookup();
  const HttpResponse page = interface_file_response("/rejoindre-equipe", bundle);
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.flatten().find(R"(<meta name="keldra-wifi-host" content="1" /></head>)"), std::string::npos);
  EXPECT_EQ(interface_file_response("/favicon.svg", bundle).status, 200);
}

}  // namespace
}  // namespace keldra_gymora::lan
