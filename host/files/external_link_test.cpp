/*
 * Drives open_external_link with a recording opener. Accepted links reach it unchanged, refused
 * ones never reach it, and an opener's error comes back with a prefix.
 */
#include "files/external_link.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace keldra_gymora::files {
namespace {

struct RecordingOpener {
  std::vector<std::string> opened;
  std::optional<std::string> error;
  // The lambda captures this, so the recorder must outlive each call made through it; here each
  // one lives for a single loop turn.
  Opener opener() {
    return [this](const std::string& target) {
      opened.push_back(target);
      return error;
    };
  }
};

TEST(ExternalLink, OnlyHttpsClickToChatLinksAreOpened) {
  const char* accepted[] = {
      "https://wa.me/242060000000?text=Bonjour%20%C3%A9quipe",
      "https://wa.me/",
  };
  for (const char* url : accepted) {
    RecordingOpener rec;
    const Outcome out = open_external_link(url, rec.opener());
    EXPECT_TRUE(out.ok()) << url;
    EXPECT_FALSE(out.value().has_value());
    EXPECT_EQ(rec.opened, std::vector<std::string>{url});
  }
}

TEST(ExternalLink, EveryOtherAddressIsRefusedAndNeverOpened) {
  // These cover another scheme or letter case, no slash after the host, the host inside a longer
  // host or as user info, the prefix not at the start, a leading space, and non-web schemes.
  const char* refused[] = {
      "http://wa.me/242060000000",
      "HTTPS://wa.me/242060000000",
      "https://WA.ME/242060000000",
      "https://wa.me",
      "https://wa.me?text=x",
      "https://wa.me.example.com/x",
      "https://wa.me@example.com/x",
      "https://example.com/https://wa.me/",
      " https://wa.me/1",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "--help",
      "",
  };
  for (const char* url : refused) {
    RecordingOpener rec;
    const Outcome out = open_external_link(url, rec.opener());
    EXPECT_EQ(out.error(), kLinkRefused) << url;
    EXPECT_TRUE(rec.opened.empty()) << url;
  }
}

TEST(ExternalLink, AProgramThatCannotStartIsReported) {
  RecordingOpener rec;
  rec.error = "No such file or directory";
  const Outcome out = open_external_link("https://wa.me/1", rec.opener());
  EXPECT_EQ(out.error(), "Ouverture externe impossible : No such file or directory");
}

}  // namespace
}  // namespace keldra_gymora::files
