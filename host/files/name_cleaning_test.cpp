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

TEST(NameCleaning, WindowsDeviceNamesGetALeadingUnderscore) {
  const std::pair<std::string, std::string> cases[] = {
      {"CON", "_CON"},
      {"NUL.pdf", "_NUL.pdf"},
      {"aux.txt", "_aux.txt"},
      {"Prn", "_Prn"},
      {"COM1", "_COM1"},
      {"com9.csv", "_com9.csv"},
      {"LPT1.tar.gz", "_LPT1.tar.gz"},
      {"lpt9", "_lpt9"},
      {"CON .pdf", "_CON .pdf"},
      {"nul.", "_nul"},  // the trailing dot goes first, then the name is still a device
      {"  CON  ", "_CON"},
      {"COM0", "COM0"},
      {"COM10", "COM10"},
      {"CONSOLE.pdf", "CONSOLE.pdf"},
      {"NULL", "NULL"},
      {"rapport CON.pdf", "rapport CON.pdf"},
      {"pdf.CON", "pdf.CON"},
  };
  for (const auto& [name, cleaned] : cases) {
    EXPECT_EQ(clean_name(name, kFallback), cleaned) << name;
  }
}

TEST(NameCleaning, LongNamesAreCutKeepingTheirExtension) {
  const std::string a200(200, 'a');
  const std::string a116(116, 'a');
  const std::string a120(120, 'a');
  const std::pair<std::string, std::string> cases[] = {
      {a200 + ".pdf", a116 + ".pdf"},
      {a200, a120},
      {a120, a120},
      {a116 + ".pdf", a116 + ".pdf"},
      {std::string(115, 'a') + "b.pdf", std::string(115, 'a') + "b.pdf"},
      {"a" + std::string(115, ' ') + "bcdef.pdf", "a.pdf"},  // the cut leaves blanks before the extension
      {std::string(114, 'a') + ". bcd.pdf", std::string(114, 'a') + ".pdf"},  // and no ".." either
      {"a." + std::string(200, 'b'), "a." + std::string(118, 'b')},  // too long to be an extension
      {std::string(200, '\xc3') + ".pdf", std::string(116, '_') + ".pdf"},
  };
  for (const auto& [name, cleaned] : cases) {
    EXPECT_EQ(clean_name(name, kFallback), cleaned) << name;
    EXPECT_LE(clean_name(name, kFallback).size(), kMaxNameLength) << name;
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
