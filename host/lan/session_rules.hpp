#pragma once
// Collaborator sessions: the record, when it is active, the check of protected requests, and the
// revocations that follow account changes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "lan/route_context.hpp"

namespace keldra_gymora::lan {

inline constexpr std::int64_t kSessionLifetimeMs = 86'400'000;  // 24 h from creation, absolute
inline constexpr std::int64_t kSessionIdleMs = 300'000;         // 5 min without a protected request
inline constexpr std::size_t kDeviceLabelMaxChars = 80;

// Not revoked, not past its expiry, used within the idle limit.
bool session_is_active(const Json& session, std::int64_t now_ms);

// The active sessions, full records.
Json active_sessions(const Json& sessions, std::int64_t now_ms);

// A new session for an account; `device_label` as the login request carried it.
Json new_session(const Json& account, const Json& device_label, std::string token, std::int64_t now_ms);

// 32 bytes from the system's cryptographic random source as 64 lower-case hex characters;
// nothing if the source failed.
std::optional<std::string> new_session_token();

// The account without its salt and hashes: the only form sent to a collaborator.
Json public_account(Json account);

// Checks the bearer token of a protected request. Success: the session's account as stored now,
// and the session's activity time moves to now. Refusals may revoke the session.
std::variant<Json, RouteError> check_session(WifiState& state, std::string_view token, std::int64_t now_ms);

// Revokes every session whose account is missing from `comptes` or not active.
void revoke_sessions_without_active_account(WifiState& state);

// Revokes every session with this token; true when one matched.
bool revoke_sessions_with_token(WifiState& state, std::string_view token);

}  // namespace keldra_gymora::lan
