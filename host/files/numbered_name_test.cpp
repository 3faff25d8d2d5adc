/*
 * Checks numbered_name against a table of names and copy numbers, including names whose text after
 * the last dot is no plain word, so the number goes at the end.
 */
#include "files/numbered_name.hpp"

#include <gtest/gtest.h>

namespace keldra_gymora::files {
namespace {

TEST(NumberedName, NumberGoesBeforeTheExtension) {
  struct Case {
    std::string_view name;
    unsigned copy;
    std::string_view expected;
  };
  // "_2_" is kept as plain text and is never read as an earlier copy number.
  const Case cases[] = {
      {"Bilan-portrait.pdf", 1, "Bilan-portrait.pdf"},
      {"Bilan-portrait.pdf", 2, "Bilan-portrait (2).pdf"},
      {"Bilan-portrait.pdf", 13, "Bilan-portrait (13).pdf"},
      {"journal", 2, "journal (2)"},
      {"fit-sauvegarde-1.keldra.json", 3, "fit-sauvegarde-1.keldra (3).json"},
      {"Bilan _2_.pdf", 2, "Bilan _2_ (2).pdf"},
      {"rapport 12.05 mars", 2, "rapport 12.05 mars (2)"},
      {"version.v_2", 2, "version.v_2 (2)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numbered_name(c.name, c.copy), c.expected) << c.name << " " << c.copy;
  }
}

}  // namespace
}  // namespace keldra_gymora::files
