#include "lan/http_negotiation.hpp"

#include <gtest/gtest.h>

namespace keldra_gymora::lan {
namespace {

TEST(HttpNegotiation, AcceptsGzipReadsCodingsAndQValues) {
  const std::pair<const char*, bool> cases[] = {
      {"gzip, deflate, br", true},            // a browser
      {"GZIP", true},
      {"x-gzip", true},
      {"deflate, gzip;q=0.5", true},
      {"gzip;q=0.001", true},
      {"gzip ; Q = 1.000", true},
      {"br;q=1.0, gzip;q=0", false},
      {"gzip;q=0.000", false},
      {"gzip;q=0, *", false},                 // the named coding wins over "*"
      {"*", true},
      {"*;q=0", false},
      {"identity", false},
      {"deflate, br", false},
      {"", false},
      {"gzipped", false},
      {"gzip;level=9;q=0", false},
      {"gzip;q=0.5000", false},               // more than three decimals: unreadable, so not accepted
      {"gzip;q=1.5", false},
      {"gzip;q=.5", false},
      {"gzip;q=", false},
      {"gzip, gzip;q=0", false},              // a refusal stated anywhere refuses
      {",,gzip,,", true},
  };
  for (const auto& [header, accepted] : cases) EXPECT_EQ(accepts_gzip(header), accepted) << header;
}

TEST(HttpNegotiation, NoneMatchHitsComparesWeaklyAcrossTheList) {
  const std::string tag = R"("e1-7.3-abc")";
  const std::pair<const char*, bool> cases[] = {
      {R"("e1-7.3-abc")", true},
      {R"(W/"e1-7.3-abc")", true},
      {R"("autre", "e1-7.3-abc")", true},
      {R"("autre","e1-7.3-abc")", true},
      {R"(  W/"x" ,  "e1-7.3-abc"  )", true},
      {"*", true},
      {R"("e1-7.3-ab")", false},
      {R"("e1-7.3-abc)", false},              // never closed
      {"e1-7.3-abc", false},                  // not quoted
      {R"(w/"e1-7.3-abc")", false},           // the weakness prefix is upper case
      {R"("a,b", "e1-7.3-abc")", true},       // a comma inside a tag does not split the list
      {R"("a,"e1-7.3-abc"")", false},
      {R"(junk, "e1-7.3-abc")", true},
      {R"("x"junk, "e1-7.3-abc")", true},
      {"", false},
  };
  for (const auto& [header, hit] : cases) {
    EXPECT_EQ(none_match_hits(header, tag), hit) << header;
    EXPECT_EQ(none_match_hits(header, "W/" + tag), hit) << "weak " << header;
  }
}

}  // namespace
}  // namespace keldra_gymora::lan
