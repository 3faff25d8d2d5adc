/*
 * Checks how request paths map to embedded files: each file the bundle holds is served as itself
 * when asked for with a leading slash, and the root, empty, slash-doubled, absent, query-bearing
 * and parent-climbing paths all get the entry document.
 */
#include "shell/bundle_file.hpp"

#include <gtest/gtest.h>

namespace keldra_gymora {
namespace {

TEST(BundleFile, ServesBundleFilesAndTheEntryDocumentForEverythingElse) {
  const assets::Asset* index = assets::find("index.html");
  ASSERT_NE(index, nullptr);
  // Leading slashes are stripped before lookup, so "//index.html" is found as "index.html"; paths
  // the bundle lacks, such as "/clients/42", fall back to the entry document.
  for (const char* path : {"/", "", "/index.html", "//index.html", "/clients/42", "/assets/absent.js",
                           "/rejoindre-equipe?invite=1", "/../../etc/passwd"}) {
    EXPECT_EQ(bundle_file(path), index) << path;
  }
  // Every embedded asset must come back as the very same object, by pointer, not as an equal copy.
  for (const assets::Asset& file : assets::all()) {
    EXPECT_EQ(bundle_file("/" + std::string(file.path)), &file) << file.path;
  }
}

}  // namespace
}  // namespace keldra_gymora
