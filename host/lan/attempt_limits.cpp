/*
 * Limits failed sign-ins per account and per address with lockouts that grow, and limits unknown
 * invitation codes with sliding time windows, both overall and per address. All state lives in an
 * AttemptLimits value held by the caller. The wait functions say how long to refuse, and the count
 * functions record a failure and keep the maps bounded. attempt_limits_json and
 * read_attempt_limits write that state to JSON and read it back, dropping malformed entries.
 */
#include "lan/attempt_limits.hpp"

#include <algorithm>
#include <iterator>

namespace keldra_gymora::lan {
namespace {

using FailureMap = std::map<std::string, FailedSignIns>;

// A clock set back must not stretch a wait beyond its longest value.
std::int64_t wait_left(const FailureMap& map, std::string_view key, std::int64_t now_ms) {
  const auto it = map.find(std::string(key));
  // A missing entry, or a lock that has already run out, means no wait.
  if (it == map.end() || it->second.locked_until_ms <= now_ms) return 0;
  return std::min(it->second.locked_until_ms - now_ms, kLongestWaitMs);
}

bool forgotten(const FailedSignIns& failures, std::int64_t now_ms) {
  // A record is forgotten only after a long quiet spell and once its lock has ended, so an active
  // lock is never dropped.
  return now_ms - failures.last_ms > kFailuresForgottenAfterMs && failures.locked_until_ms <= now_ms;
}

void keep_bounded(FailureMap& map, std::int64_t now_ms) {
  std::erase_if(map, [now_ms](const auto& entry) { return forgotten(entry.second, now_ms); });
  // After pruning, the entry with the oldest last failure is evicted until the map fits; among
  // ties, min_element takes the first key.
  while (map.size() > kMaxTrackedPerKind) {
    map.erase(std::min_element(map.begin(), map.end(), [](const auto& a, const auto& b) {
      return a.second.last_ms < b.second.last_ms;
    }));
  }
}

void count_failure(FailureMap& map, std::string_view key, std::uint32_t allowed, std::int64_t now_ms) {
  FailedSignIns& failures = map[std::string(key)];
  // A stale record starts again from zero instead of adding to old failures.
  if (forgotten(failures, now_ms)) failures = {};
  ++failures.count;
  failures.last_ms = now_ms;
  if (failures.count >= allowed) {
    const std::uint32_t doublings = std::min<std::uint32_t>(failures.count - allowed, 5);
    // With allowed = 5, the fifth failure waits kFirstWaitMs, the sixth twice that, and from the
    // tenth on 32 times that; the wait never exceeds kLongestWaitMs.
    failures.locked_until_ms = now_ms + std::min(kFirstWaitMs << doublings, kLongestWaitMs);
  }
  keep_bounded(map, now_ms);
}

void drop_outside_window(std::deque<std::int64_t>& times, std::int64_t now_ms) {
  while (!times.empty() && times.front() <= now_ms - kCodeWindowMs) times.pop_front();
}

// The wait until the oldest failure of a full window leaves it.
std::int64_t window_wait(const std::deque<std::int64_t>& times, std::size_t allowed, std::int64_t now_ms) {
  if (times.size() < allowed) return 0;
  // The lower bound of 1 keeps a full window from reporting "no wait", and the upper bound limits
  // the wait when the clock has been set back.
  return std::clamp<std::int64_t>(times.front() + kCodeWindowMs - now_ms, 1, kCodeWindowMs);
}

Json failures_json(const FailureMap& map) {
  Json out = Json::object();
  for (const auto& [key, f] : map) {
    out[key] = Json{{"echecs", f.count}, {"dernier_echec_ms", f.last_ms}, {"bloque_jusqu_ms", f.locked_until_ms}};
  }
  return out;
}

FailureMap read_failures(const Json& saved) {
  FailureMap map;
  if (!saved.is_object()) return map;
  for (const auto& [key, value] : saved.items()) {
    const auto count = unsigned_at(value, "echecs");
    const auto last = integer_at(value, "dernier_echec_ms");
    const auto locked = integer_at(value, "bloque_jusqu_ms");
    // An entry with a missing field or a count above UINT32_MAX is skipped, not partly restored.
    if (!count || *count > UINT32_MAX || !last || !locked) continue;
    map[key] = FailedSignIns{static_cast<std::uint32_t>(*count), *last, *locked};
  }
  return map;
}

std::deque<std::int64_t> read_times(const Json& saved) {
  std::deque<std::int64_t> times;
  if (!saved.is_array()) return times;
  for (const Json& t : saved) {
    if (t.is_number_integer()) times.push_back(t.get<std::int64_t>());
  }
  // The times are sorted because the window code treats the front as the oldest failure.
  std::sort(times.begin(), times.end());
  return times;
}

}  // namespace

std::optional<std::int64_t> sign_in_wait(const AttemptLimits& limits, std::string_view account,
                                         std::string_view address, std::int64_t now_ms) {
  // An empty account is checked by address only.
  const std::int64_t wait = std::max(account.empty() ? 0 : wait_left(limits.accounts, account, now_ms),
                                     wait_left(limits.addresses, address, now_ms));
  if (wait <= 0) return std::nullopt;
  return wait;
}

void count_failed_sign_in(AttemptLimits& limits, std::string_view account, std::string_view address,
                          std::int64_t now_ms) {
  if (!account.empty()) count_failure(limits.accounts, account, kAccountFailuresAllowed, now_ms);
  count_failure(limits.addresses, address, kAddressFailuresAllowed, now_ms);
}

void clear_failed_sign_ins(AttemptLimits& limits, std::string_view account) {
  // Only the account's record is cleared; failures counted against the address stay.
  limits.accounts.erase(std::string(account));
}

std::optional<std::int64_t> invitation_code_wait(AttemptLimits& limits, std::string_view address,
                                                 std::int64_t now_ms) {
  // Old times are dropped here too, which is why limits is taken by non-const reference.
  drop_outside_window(limits.code_failures, now_ms);
  std::int64_t wait = window_wait(limits.code_failures, kCodeFailuresOverall, now_ms);
  if (const auto it = limits.code_failures_by_address.find(std::string(address));
      it != limits.code_failures_by_address.end()) {
    drop_outside_window(it->second, now_ms);
    wait = std::max(wait, window_wait(it->second, kCodeFailuresPerAddress, now_ms));
  }
  if (wait <= 0) return std::nullopt;
  return wait;
}

void count_unknown_invitation_code(AttemptLimits& limits, std::string_view address, std::int64_t now_ms) {
  limits.code_failures.push_back(now_ms);
  limits.code_failures_by_address[std::string(address)].push_back(now_ms);
  auto& by_address = limits.code_failures_by_address;
  // Every address is pruned, not just this one, so addresses with no recent failures leave the
  // map.
  for (auto it = by_address.begin(); it != by_address.end();) {
    drop_outside_window(it->second, now_ms);
    it = it->second.empty() ? by_address.erase(it) : std::next(it);
  }
}

std::string too_many_attempts_message(std::int64_t wait_ms) {
  // 1500 ms rounds up to 2 s, and 0 or less shows as 1 s.
  const std::int64_t seconds = (std::max<std::int64_t>(wait_ms, 1) + 999) / 1000;
  return "Trop de tentatives : réessayez dans " + std::to_string(seconds) + " s.";
}

Json attempt_limits_json(const AttemptLimits& limits) {
  Json out = Json::object();
  out["comptes"] = failures_json(limits.accounts);
  out["adresses"] = failures_json(limits.addresses);
  Json by_address = Json::object();
  for (const auto& [address, times] : limits.code_failures_by_address) by_address[address] = Json(times);
  out["codes_par_adresse"] = std::move(by_address);
  out["codes"] = Json(limits.code_failures);
  return out;
}

AttemptLimits read_attempt_limits(const Json& saved) {
  AttemptLimits limits;
  if (!saved.is_object()) return limits;
  const auto at = [&saved](std::string_view key) {
    const auto it = saved.find(key);
    return it == saved.end() ? Json() : *it;
  };
  limits.accounts = read_failures(at("comptes"));
  limits.addresses = read_failures(at("adresses"));
  if (const Json by_address = at("codes_par_adresse"); by_address.is_object()) {
    for (const auto& [address, times] : by_address.items()) {
      // Addresses whose list of times reads as empty are not restored.
      if (auto read = read_times(times); !read.empty()) limits.code_failures_by_address[address] = std::move(read);
    }
  }
  limits.code_failures = read_times(at("codes"));
  return limits;
}

}  // namespace keldra_gymora::lan
