#pragma once
// The one-to-one lower-case mappings of Unicode, as runs of code points sharing one offset.

#include <span>

namespace keldra_gymora::lan {

struct LowercaseRun {
  char32_t first;
  char32_t last;
  int step;   // 1 for contiguous runs (A-Z), 2 for alternating upper/lower pairs (Ā ā Ă ă)
  int delta;  // lower case = code point + delta
};

// Sorted by `first`; runs do not overlap.
std::span<const LowercaseRun> lowercase_runs();

}  // namespace keldra_gymora::lan
