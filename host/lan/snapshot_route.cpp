/*
 * Serves the snapshot read. The shared part of the body is written once per revision into
 * state.snapshot_text, and its deflated form is cached beside it by build number. Each answer is a
 * small per-session head followed by those shared buffers, so sessions share the large text
 * instead of copying it. The head carries the revision and the caller's account without secrets.
 * The entity tag is built only after the shared text is current.
 */
#include "lan/snapshot_route.hpp"

#include <variant>

#include "lan/http_negotiation.hpp"
#include "lan/session_rules.hpp"
#include "lan/shared_table.hpp"
#include "lan/snapshot_etag.hpp"

namespace keldra_gymora::lan {
namespace {

// The JSON text of an object without its closing brace, ready for more members.
std::string open_object_text(const Json& object) {
  // Replacing the final '}' with ',' lets the shared text follow as further members. This is valid
  // only because the object always has members.
  std::string text = to_text(object);
  text.back() = ',';
  return text;
}

}  // namespace

std::shared_ptr<const std::string> shared_snapshot_text(WifiState& state) {
  // A cache hit depends on the revision alone, so any change to the shared data must raise the
  // revision or the old text is served.
  if (state.snapshot_text && state.snapshot_text_revision == state.revision) return state.snapshot_text;
  // Sizes the buffer from the table texts so that the appends below rarely reallocate.
  std::size_t estimate = 256;
  for (const auto& [name, table] : state.tables) {
    estimate += name.size() + 8 + table.other_json.size();
    for (const RawRecord& r : table.records) estimate += r.json.size() + 1;
  }
  std::string text;
  text.reserve(estimate);
  text += R"("structure":)";
  text += to_text(state.structure);
  text += R"(,"parametres":)";
  text += to_text(state.parametres);
  text += R"(,"tables":{)";
  bool first = true;
  for (const auto& [name, table] : state.tables) {
    if (!first) text.push_back(',');
    first = false;
    text += to_text(Json(name));
    text.push_back(':');
    append_table_json(text, table);
  }
  text += R"(},"tombstones":)";
  text += to_text(state.tombstones);
  text.push_back('}');
  // A new writing drops the old gzip, so deflated bytes are never paired with other text. The
  // build counter then names this writing.
  state.snapshot_gzip.reset();
  state.snapshot_text = std::make_shared<const std::string>(std::move(text));
  state.snapshot_text_revision = state.revision;
  ++state.snapshot_text_build;
  return state.snapshot_text;
}

std::shared_ptr<const DeflatedText> shared_snapshot_gzip(WifiState& state) {
  const auto text = shared_snapshot_text(state);
  // The gzip is rebuilt only when the text was written again since the last deflate.
  if (!state.snapshot_gzip || state.snapshot_gzip_build != state.snapshot_text_build) {
    state.snapshot_gzip = std::make_shared<const DeflatedText>(deflate_text(*text));
    state.snapshot_gzip_build = state.snapshot_text_build;
  }
  return state.snapshot_gzip;
}

HttpResponse route_snapshot(RouteContext& ctx, const ApiRequest& request) {
  WifiState& state = ctx.state;
  auto checked = check_session(state, request.bearer_token, ctx.now_ms);
  if (const auto* refused = std::get_if<RouteError>(&checked)) return error_response(refused->status, refused->message);
  Json head = Json::object();
  head["ok"] = true;
  head["revision"] = state.revision;
  head["compte"] = public_account(std::get<Json>(std::move(checked)));
  const std::string head_text = open_object_text(head);

  HttpResponse r{200, std::string(kJsonType), {}};
  // This plain path sets no ETag and no Vary header.
  if (!request.if_none_match && !request.accept_encoding) {
    r.body.append(head_text);
    r.body.append_shared(shared_snapshot_text(state));
    return r;
  }

  const bool gzip = request.accept_encoding && accepts_gzip(*request.accept_encoding);
  if (gzip) {
    const auto deflated = shared_snapshot_gzip(state);
    GzipFrame frame = gzip_frame(head_text, *deflated);
    r.body.append(std::move(frame.prefix));
    // This shared_ptr points at the deflate member but keeps the whole DeflatedText alive while
    // the body is sent.
    r.body.append_shared(std::shared_ptr<const std::string>(deflated, &deflated->deflate));
    r.body.append(std::move(frame.trailer));
  } else {
    r.body.append(head_text);
    r.body.append_shared(shared_snapshot_text(state));
  }
  // Taken after the shared text is current, so that the tag names the writing this body holds.
  bool not_modified = false;
  // With no epoch (the random source failed), no tag is sent and a 304 is never answered.
  if (!state.snapshot_epoch.empty()) {
    std::string etag =
        snapshot_etag(state.snapshot_epoch, state.revision, state.snapshot_text_build, to_text(head["compte"]));
    if (gzip) etag = weak_etag(etag);
    not_modified = request.if_none_match && none_match_hits(*request.if_none_match, etag);
    r.extra_headers.emplace_back("ETag", std::move(etag));
  }
  if (not_modified) {
    r.status = 304;
    // The body was built anyway; body_withheld keeps it off the wire.
    r.body_withheld = true;
  } else if (gzip) {
    r.extra_headers.emplace_back("Content-Encoding", "gzip");
  }
  // Sent on both the 200 and the 304, since the answer depends on Accept-Encoding.
  r.extra_headers.emplace_back("Vary", "Accept-Encoding");
  return r;
}

}  // namespace keldra_gymora::lan
