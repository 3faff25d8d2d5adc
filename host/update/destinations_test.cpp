/*
 * Checks both destination rules from the update header against one table of URLs, each row stating
 * whether the URL may serve the manifest and whether it may serve a download. The rows cover the
 * two accepted prefixes, a query after the manifest path, and near misses of the scheme, host,
 * port and letter case.
 */
#include "update/destinations.hpp"

#include <gtest/gtest.h>

#include <string>

namespace keldra_gymora::update {
namespace {

// One URL with its two expected answers: manifest is the verdict of manifest_endpoint_allowed,
// download the verdict of download_destination_allowed.
struct Case {
  std::string url;
  bool manifest;
  bool download;
};

TEST(UpdateDestinations, OnlyTheMakersSiteOverHttpsComparedByteByByte) {
  // Any change in scheme case, host case, port, user part or host suffix is refused by both rules.
  // A path on the site other than a manifest endpoint passes only as a download. The bare host
  // with no slash after it passes neither.
  const Case cases[] = {
      {"https://keldra.com/wp-json/keldra/v2/update/manifest", true, true},
      {"https://www.keldra.com/wp-json/keldra/v2/update/manifest?app=gymora&platform=linux", true, true},
      {"https://keldra.com/index.php?rest_route=/keldra/v2/update/manifest&app=gymora", true, true},
      {"https://www.keldra.com/index.php?rest_route=/keldra/v2/update/manifest", true, true},
      {"http://www.keldra.com/wp-json/keldra/v2/update/manifest", false, false},
      {"https://autre.example/wp-json/keldra/v2/update/manifest", false, false},
      {"https://keldra.com.autre.example/wp-json/keldra/v2/update/manifest", false, false},
      {"https://keldra.com@autre.example/wp-json/keldra/v2/update/manifest", false, false},
      {"https://keldra.com:8443/wp-json/keldra/v2/update/manifest", false, false},
      {"HTTPS://keldra.com/wp-json/keldra/v2/update/manifest", false, false},
      {"https://KELDRA.com/wp-json/keldra/v2/update/manifest", false, false},
      {"https://keldra.com/wp-json/keldra/v2/update/manifes", false, true},
      {"https://keldra.com/index.php?rest_route=/autre", false, true},
      {"https://www.keldra.com/telechargements/setup.exe", false, true},
      {"https://keldra.com/", false, true},
      {"https://keldra.com", false, false},
      {"https://keldra.comx/setup.exe", false, false},
      {"https://wwwkeldra.com/setup.exe", false, false},
      {"", false, false},
  };
  // The URL is streamed into each failure message, so a failing row names itself.
  for (const auto& c : cases) {
    EXPECT_EQ(manifest_endpoint_allowed(c.url), c.manifest) << c.url;
    EXPECT_EQ(download_destination_allowed(c.url), c.download) << c.url;
  }
}

}  // namespace
}  // namespace keldra_gymora::update
