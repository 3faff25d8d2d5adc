#pragma once
// What a request's If-None-Match and Accept-Encoding ask of the snapshot answer: pure readings of
// the header values (repeated headers arrive joined with ", ").

#include <string_view>

namespace keldra_gymora::lan {

// True when the client takes gzip: "gzip" (or its alias "x-gzip") with a q-value above 0, or,
// when neither is named, "*" with one. A q-value that cannot be read does not accept: identity is
// always understood.
bool accepts_gzip(std::string_view accept_encoding);

// True when the list names `etag` or is "*". Comparison is weak, as If-None-Match asks: a "W/"
// prefix on either side is ignored. Malformed entries match nothing.
bool none_match_hits(std::string_view if_none_match, std::string_view etag);

}  // namespace keldra_gymora::lan
