/*
 * Checks bundle lookup and content types: the entry document is found with its type and text, only
 * exact relative paths match, every listed file resolves to itself, and extensions map to the
 * expected types.
 */
#include "assets/embedded_assets.hpp"

#include <gtest/gtest.h>

#include <string>

namespace keldra_gymora::assets {
namespace {

TEST(EmbeddedAssets, FindsTheEntryDocumentWithItsBytes) {
  const Asset* index = find("index.html");
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(index->content_type, "text/html; charset=utf-8");
  const std::string text(index->bytes.begin(), index->bytes.end());
  EXPECT_NE(text.find("KELDRA Gymora"), std::string::npos);
}

TEST(EmbeddedAssets, UnknownAndNonCanonicalPathsAreAbsent) {
  // Lookup takes exact paths only: an empty path, a leading "/", a "./" prefix, a directory name
  // or different letter case all give nullptr.
  for (const char* path : {"", "/index.html", "nope.html", "assets", "./index.html", "INDEX.HTML"}) {
    EXPECT_EQ(find(path), nullptr) << path;
  }
}

TEST(EmbeddedAssets, EveryFileIsFoundByItsOwnPath) {
  ASSERT_FALSE(all().empty());
  for (const Asset& a : all()) {
    const Asset* found = find(a.path);
    ASSERT_NE(found, nullptr) << a.path;
    // Comparing data pointers shows that find returns the stored entry itself, not another file
    // with equal bytes.
    EXPECT_EQ(found->bytes.data(), a.bytes.data());
  }
}

TEST(ContentTypes, ByExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"index.html", "text/html; charset=utf-8"},
      {"assets/app.js", "application/javascript; charset=utf-8"},
      {"assets/app.css", "text/css; charset=utf-8"},
      {"icones/client.svg", "image/svg+xml"},
      {"files/inter-latin-400-normal.woff2", "font/woff2"},
      {"logo.png", "image/png"},
      {"no-extension", "application/octet-stream"},
      {"html", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for(path), type) << path;
}

}  // namespace
}  // namespace keldra_gymora::assets
