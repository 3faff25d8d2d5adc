/*
 * Reads requests one line at a time directly from the stream buffer with a byte cap, skips blank
 * lines, strips a trailing carriage return and writes one answer per request. Each answer is
 * flushed so a reader on a pipe sees it at once.
 */
#include "commands/stdio_bridge.hpp"

#include <string>

namespace keldra_gymora {
namespace {

enum class LineRead { line, too_long, end };

// One line without its end; a line longer than `max_bytes` is consumed and reported, never kept.
LineRead read_line(std::streambuf& in, std::string& line, std::size_t max_bytes) {
  line.clear();
  bool too_long = false;
  for (;;) {
    const auto c = in.sbumpc();
    // A last line with no newline is still returned as a line. Only an empty remainder means end
    // of input.
    if (c == std::char_traits<char>::eof()) {
      if (too_long) return LineRead::too_long;
      return line.empty() ? LineRead::end : LineRead::line;
    }
    if (c == '\n') return too_long ? LineRead::too_long : LineRead::line;
    if (too_long) continue;
    // Once the cap is reached, the buffer is released and bytes are dropped until the newline, so
    // memory stays within max_bytes. For example, a cap of 50 with a 100-byte line gives too_long.
    if (line.size() == max_bytes) {
      too_long = true;
      line.clear();
      line.shrink_to_fit();
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
}

bool blank(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

int run_stdio_bridge(const CommandTable& table, std::istream& in, std::ostream& out, std::size_t max_line_bytes) {
  std::string line;
  for (;;) {
    const LineRead read = read_line(*in.rdbuf(), line, max_line_bytes);
    if (read == LineRead::end) break;
    if (read == LineRead::too_long) {
      out << wire::encode_answer(Outcome::failure("Requête trop volumineuse")) << '\n' << std::flush;
      continue;
    }
    if (blank(line)) continue;
    // The blank check above ensures the line is non-empty before back() is read. This removes the
    // carriage return of a CRLF ending.
    if (line.back() == '\r') line.pop_back();
    out << wire::answer_here(table, line) << '\n' << std::flush;
  }
  return 0;
}

}  // namespace keldra_gymora
