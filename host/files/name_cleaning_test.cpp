#include "files/name_cleaning.hpp"

#include <gtest/gtest.h>

namespace keldra_gymora::files {
namespace {

constexpr std::string_view kFallback = "document-keldra.pdf";

TEST(NameCleaning, KeepsOneSafePathComponent) {
  const std::pair<std::string, std::string> cases[] = {
      {"KELDRA Gymora", "KELDRA Gymora"},
      {"rapport_2024-01.pdf", "rapport_2024-01.pdf"},
      {"Reçu n°5.pdf", "Re_u n_5.pdf"},  // one "_" per character, not per byte
      {"É", "_"},
      {"photo 😀.png", "photo _.png"},
      {"C:\\Users\\moi\\x.pdf", "C__Users_moi_x.pdf"},
      {"/etc/passwd", "_etc_passwd"},
      {"a/b", "a_b"},
      {"  rapport.pdf  ", "rapport.pdf"},
      {"\tx\t", "_x_"},  // tabs are not blanks: they become "_" first
      {".cache", "cache"},
      {"fichier.", "fichier"},
      {". a .", "a"},
      {std::string("nul\0octet", 9), "nul_octet"},
      {"\xff\xfe", "__"},  // stray bytes count as one character each
      {"../../x.pdf", std::string(kFallback)},  // ".._.._x.pdf" -> "_.._x.pdf" still holds ".."
      {"a..b.pdf", std::string(kFallback)},
      {"..", std::string(kFallback)},
      {"...", std::string(kFallback)},
      {"   ", std::string(kFallback)},
      {". . .", std::string(kFallback)},
      {"", std::string(kFallback)},
  };
  for (const auto& [name, cleaned] : cases) {
    EXPECT_EQ(clean_name(name, kFallback), cleaned) << name;
  }
}

TEST(NameCleaning, ResultIsNeverAPathOrADotName) {
  // Whatever the input, the result is one component that cannot leave its folder.
  const std::string nasty[] = {"../", "..\\..\\", "/", "\\", "~/../", ". .. .", "x/../../y", ".\t."};
  for (const auto& name : nasty) {
    const std::string cleaned = clean_name(name, kFallback);
    EXPECT_EQ(cleaned.find('/'), std::string::npos) << name;
    EXPECT_EQ(cleaned.find('\\'), std::string::npos) << name;
    EXPECT_EQ(cleaned.find(".."), std::string::npos) << name;
    EXPECT_NE(cleaned, ".") << name;
    EXPECT_FALSE(cleaned.empty()) << name;
  }
}

}  // namespace
}  // namespace keldra_gymora::files
