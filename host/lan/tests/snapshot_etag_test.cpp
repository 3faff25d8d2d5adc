/*
 * Checks snapshot_etag, which turns an epoch, two numbers and the account's JSON into a quoted
 * tag. The tag changes with any one of these inputs and is the same for the same inputs. Also
 * checks new_snapshot_epoch, which draws a different epoch on each call.
 */
#include "lan/snapshot_etag.hpp"

#include <gtest/gtest.h>

#include <set>

namespace keldra_gymora::lan {
namespace {

TEST(SnapshotEtag, EachPartOfTheAnswerChangesTheTag) {
  const std::string account = R"({"id":"c-op","identifiant":"caisse"})";
  const std::string tags[] = {
      snapshot_etag("0011223344556677", 7, 3, account),
      snapshot_etag("8899aabbccddeeff", 7, 3, account),
      snapshot_etag("0011223344556677", 8, 3, account),
      snapshot_etag("0011223344556677", 7, 4, account),
      snapshot_etag("0011223344556677", 7, 3, R"({"id":"c-ges","identifiant":"gestion"})"),
      snapshot_etag("0011223344556677", 7, 3, R"({"id":"c-op","identifiant":"caisse","actif":false})"),
  };
  // Six inputs, each differing from the first in one argument, must give six distinct tags.
  EXPECT_EQ(std::set<std::string>(std::begin(tags), std::end(tags)).size(), std::size(tags));
  EXPECT_EQ(tags[0], snapshot_etag("0011223344556677", 7, 3, account));
  for (const std::string& tag : tags) {
    ASSERT_GE(tag.size(), 2u);
    EXPECT_EQ(tag.front(), '"');
    EXPECT_EQ(tag.back(), '"');
    // Entity-tag characters only, and nothing a header line could not carry.
    for (const char c : tag.substr(1, tag.size() - 2)) EXPECT_TRUE(c > 0x20 && c < 0x7F && c != '"') << tag;
  }
  EXPECT_EQ(weak_etag(tags[0]), "W/" + tags[0]);
}

TEST(SnapshotEtag, EpochsAreDrawnAfresh) {
  const auto a = new_snapshot_epoch();
  const auto b = new_snapshot_epoch();
  ASSERT_TRUE(a && b);
  // The epoch text has two characters for each of the kSnapshotEpochBytes bytes.
  EXPECT_EQ(a->size(), 2 * kSnapshotEpochBytes);
  EXPECT_NE(*a, *b);
}

}  // namespace
}  // namespace keldra_gymora::lan
