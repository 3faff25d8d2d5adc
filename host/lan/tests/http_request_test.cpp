/*
 * Tests the HTTP request parsers. parse_request_head reads the method, the decoded path, the
 * query, the bearer token, the clamped Content-Length and the negotiation headers from a head.
 * parse_request also takes the body, and find_head_end locates the blank line that ends a head.
 * query_value reads one form-encoded parameter. The cases fix how bad escapes, odd spacing, bare
 * LF line ends, repeated headers and malformed numbers are treated.
 */
#include "lan/http_request.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace keldra_gymora::lan {
namespace {

TEST(HttpRequestHead, ReadsMethodPathQueryTokenAndLength) {
  struct Case {
    std::string head;
    std::string method, path, query, token;
    std::size_t length;
  };
  // Path cases: "+" becomes a space, and invalid escapes such as "%zz" and "%4" are kept as
  // written. A lone "%C3" at the end becomes the replacement character EF BF BD. Header names
  // match without case, but the scheme must be "Bearer" or "bearer", since "BEARER" and "Basic"
  // give no token. A Content-Length with a "+" sign is read. Trailing letters, a minus sign or
  // overflow give 0, and 6000000 is clamped to kMaxBodyBytes. A line without a colon is skipped
  // and parsing goes on.
  const Case cases[] = {
      {"GET / HTTP/1.1", "GET", "/", "", "", 0},
      {"post /api/wifi/logout HTTP/1.1\r\nAuthorization: Bearer abc", "POST", "/api/wifi/logout", "", "abc", 0},
      {"GET /rejoindre-equipe?invite=123456 HTTP/1.1", "GET", "/rejoindre-equipe", "invite=123456", "", 0},
      {"GET /a%20b+c%zz%4 HTTP/1.1", "GET", "/a b c%zz%4", "", "", 0},
      {"GET /%C3%A9t%C3 HTTP/1.1", "GET", "/\xC3\xA9t\xEF\xBF\xBD", "", "", 0},
      {"GET /x?a=1?b HTTP/1.1", "GET", "/x", "a=1?b", "", 0},
      {"\tGET   /x  \r\nX: y", "GET", "/x", "", "", 0},
      {"GET /x\nauthorization:   bearer   tok   \nCONTENT-LENGTH:  +12 ", "GET", "/x", "", "tok", 12},
      {"GET /x\r\nAuthorization: Basic abc\r\nContent-Length: 12a", "GET", "/x", "", "", 0},
      {"GET /x\r\nAuthorization: Bearer\r\nContent-Length: -3", "GET", "/x", "", "", 0},
      {"GET /x\r\nAuthorization: BEARER abc", "GET", "/x", "", "", 0},
      {"GET /x\r\nContent-Length: 99999999999999999999999", "GET", "/x", "", "", 0},
      {"GET /x\r\nContent-Length: 6000000", "GET", "/x", "", "", kMaxBodyBytes},
      {"GET /x\r\nno colon here\r\nContent-Length: 5", "GET", "/x", "", "", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    const auto r = parse_request_head(c.head);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->method, c.method);
    EXPECT_EQ(r->path, c.path);
    EXPECT_EQ(r->query, c.query);
    EXPECT_EQ(r->bearer_token, c.token);
    EXPECT_EQ(r->content_length, c.length);
  }
}

TEST(HttpRequestHead, KeepsTheNegotiationHeadersTellingAbsentFromEmpty) {
  struct Case {
    std::string head;
    std::optional<std::string> if_none_match, accept_encoding;
  };
  // A header present with an empty value is "" rather than absent. Repeated headers are joined
  // with ", " in the order they came.
  const Case cases[] = {
      {"GET /x", std::nullopt, std::nullopt},
      {"GET /x\r\nIf-None-Match: \"a\"\r\nAccept-Encoding: gzip", "\"a\"", "gzip"},
      {"GET /x\r\nif-none-match:\r\naccept-encoding:   ", "", ""},
      {"GET /x\r\nAccept-Encoding: br\r\nIf-None-Match: \"a\"\r\nACCEPT-ENCODING: gzip;q=0\r\nIf-None-Match: W/\"b\"",
       "\"a\", W/\"b\"", "br, gzip;q=0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    const auto r = parse_request_head(c.head);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->if_none_match, c.if_none_match);
    EXPECT_EQ(r->accept_encoding, c.accept_encoding);
  }
}

TEST(HttpRequestHead, RefusesARequestLineWithoutMethodOrTarget) {
  // Each of these lacks a method or a target on the first line. A head starting with a blank line
  // counts as having an empty request line.
  for (const std::string head : {"", "GET", "   \r\nHost: x", "\r\nGET / HTTP/1.1"}) {
    SCOPED_TRACE(head);
    EXPECT_FALSE(parse_request_head(head).has_value());
  }
}

TEST(HttpRequest, BodyIsCutAtTheDeclaredLengthAndShortBodiesAreKept) {
  // A body longer than Content-Length is cut to it, and a shorter one is kept as received. A head
  // that never reaches its blank line gives no request.
  const auto full = parse_request("POST /api/wifi/mutate HTTP/1.1\r\nContent-Length: 4\r\n\r\nabcdefgh");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->body, "abcd");
  const auto short_body = parse_request("POST /x HTTP/1.1\r\nContent-Length: 10\r\n\r\nabcd");
  ASSERT_TRUE(short_body);
  EXPECT_EQ(short_body->body, "abcd");
  EXPECT_FALSE(parse_request("GET / HTTP/1.1\r\nHost: x\r\n").has_value());
}

TEST(HttpRequest, HeadEndIsFoundAcrossReads) {
  const std::string received = "GET / HTTP/1.1\r\n\r\n";
  // The result is the index where "\r\n\r\n" begins, here 14, even when searching from that very
  // offset. A terminator missing its last byte gives nothing.
  EXPECT_EQ(find_head_end(received, 14), 14u);
  EXPECT_FALSE(find_head_end("GET / HTTP/1.1\r\n\r").has_value());
}

TEST(QueryValue, TakesTheFirstExactKeyFormDecoded) {
  // Only the first exact key counts, with "+" and percent escapes decoded.
  EXPECT_EQ(query_value("identifiant=Jean+Paul%C3%A9&identifiant=x", "identifiant"), "Jean Paul\xC3\xA9");
  // Keys match whole and with case, so "identifiantx" and "Identifiant" do not count. A key with
  // no "=" gives an empty value.
  EXPECT_EQ(query_value("identifiantx=a&Identifiant=b&identifiant", "identifiant"), "");
  // The value is split off at the first "=" only, so later "=" signs stay in it.
  EXPECT_EQ(query_value("a=1&identifiant=a%3Db=c", "identifiant"), "a=b=c");
  EXPECT_EQ(query_value("", "identifiant"), "");
}

}  // namespace
}  // namespace keldra_gymora::lan
