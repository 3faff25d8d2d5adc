#pragma once
// The command table without a window: one JSON request per line in, one JSON answer per line out.
// Tests, scripts and benchmarks reach the host this way.

#include "commands/command_table.hpp"
#include "commands/wire.hpp"

#include <cstddef>

#include <istream>
#include <ostream>

namespace keldra_gymora {

// Answers every request line of `in` on `out`, flushing after each answer, until the end of `in`.
// Blank lines are skipped; a line longer than `max_line_bytes` is answered with an error.
// Returns the process exit status.
int run_stdio_bridge(const CommandTable& table, std::istream& in, std::ostream& out,
                     std::size_t max_line_bytes = wire::kMaxRequestBytes);

}  // namespace keldra_gymora
