/*
 * Checks resolved_location against expected absolute targets for a set of redirect references, and
 * checks the same cases against libcurl's own URL resolution, so both are shown to agree. The
 * second test covers what libcurl is not asked about: a base with no path, a base whose query
 * holds a slash, an explicit port in a network-path reference, and fragments, which
 * resolved_location drops.
 */
#include "platform/https_location.hpp"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <memory>
#include <string>

namespace keldra_gymora::platform {
namespace {

// libcurl's own resolution, which the Linux client follows.
std::string curl_resolution(const std::string& base, const std::string& location) {
  // The CURLU handle is released by curl_url_cleanup on every return, the failing ones included.
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> address(curl_url(), curl_url_cleanup);
  char* text = nullptr;
  // Setting the base and then the location on the same handle makes libcurl resolve the second as
  // a reference against the first. Any failing step returns a marker that matches no expected
  // target, so the case fails visibly.
  if (curl_url_set(address.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK ||
      curl_url_set(address.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK ||
      curl_url_get(address.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) {
    return "(illisible)";
  }
  // The text is allocated by libcurl, so it is copied before curl_free releases it.
  std::string out(text);
  curl_free(text);
  return out;
}

TEST(HttpsLocation, RedirectTargetsResolveAsTheLinuxClientResolvesThem) {
  // The base carries a query and a fragment so each case shows what a reference replaces:
  // "installeur" replaces the last segment "derniere" and loses both, while "?canal=beta" keeps
  // the path and swaps only the query.
  const std::string base = "https://keldra.com/telechargements/v2/derniere?canal=stable#notes";
  const struct {
    std::string location;
    std::string target;
  } cases[] = {
      {"https://autre.example/installeur", "https://autre.example/installeur"},
      {"HTTP://keldra.com/installeur", "http://keldra.com/installeur"},
      {"//autre.example/installeur", "https://autre.example/installeur"},
      {"/wp-json/keldra/v2/update/manifest?app=gymora", "https://keldra.com/wp-json/keldra/v2/update/manifest?app=gymora"},
      {"installeur", "https://keldra.com/telechargements/v2/installeur"},
      {"./installeur?x=/y", "https://keldra.com/telechargements/v2/installeur?x=/y"},
      {"../installeur", "https://keldra.com/telechargements/installeur"},
      {"../../../../installeur", "https://keldra.com/installeur"},
      {"/a/./b/../c", "https://keldra.com/a/c"},
      {"?canal=beta", "https://keldra.com/telechargements/v2/derniere?canal=beta"},
  };
  for (const auto& c : cases) {
    // The streamed location names the failing case in the test output.
    EXPECT_EQ(resolved_location(base, c.location), c.target) << c.location;
    EXPECT_EQ(curl_resolution(base, c.location), c.target) << "libcurl, " << c.location;
  }
}

// Beyond libcurl: the fragment goes, since WinHTTP would send it as part of the path.
TEST(HttpsLocation, AnAddressWithoutPathOrWithASlashInItsQueryKeepsItsHostAndNoFragmentIsKept) {
  const struct {
    std::string base;
    std::string location;
    std::string target;
  } cases[] = {
      {"https://keldra.com", "installeur", "https://keldra.com/installeur"},
      {"https://keldra.com?retour=/autre.example/", "installeur", "https://keldra.com/installeur"},
      {"https://keldra.com:8443/a/b", "//autre.example:443/c", "https://autre.example:443/c"},
      {"https://keldra.com/a/b#x", "c#version", "https://keldra.com/a/c"},
  };
  // Only resolved_location is checked here; for example "c#version" against ".../a/b#x" gives
  // ".../a/c", with neither fragment kept.
  for (const auto& c : cases) EXPECT_EQ(resolved_location(c.base, c.location), c.target) << c.base << " " << c.location;
}

}  // namespace
}  // namespace keldra_gymora::platform
