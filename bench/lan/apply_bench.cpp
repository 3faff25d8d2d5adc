// Times, in this process, what maj_snapshot_wifi does with a large snapshot: applying it to a fresh
// state and writing the shared snapshot text once; and, as the reference, parsing the same text
// into a JSON document. Prints one JSON line of medians in milliseconds.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "lan/json.hpp"
#include "lan/snapshot_apply.hpp"
#include "lan/snapshot_route.hpp"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double median_ms(int runs, F&& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace keldra_gymora::lan;
  if (argc < 2) {
    std::cerr << "usage: keldra-lan-bench-apply <snapshot.json> [runs]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

  std::size_t records = 0;
  const double apply = median_ms(runs, [&] {
    WifiState state;
    if (apply_pushed_snapshot(state, text)) std::exit(1);
    records = 0;
    for (const auto& [name, table] : state.tables) records += table.records.size();
  });
  WifiState state;
  apply_pushed_snapshot(state, text);
  const double serialise = median_ms(runs, [&] {
    ++state.revision;
    shared_snapshot_text(state);
  });
  std::size_t top_level_keys = 0;
  const double parse = median_ms(runs, [&] { top_level_keys = Json::parse(text).size(); });

  Json out = Json::object();
  out["bytes"] = text.size();
  out["records"] = records;
  out["top_level_keys"] = top_level_keys;
  out["apply_ms"] = apply;
  out["serialise_ms"] = serialise;
  out["parse_ms"] = parse;
  std::cout << to_text(out) << '\n';
  return 0;
}
