#pragma once
// Where a redirect points, for HTTP clients that hand back the Location header as it came.

#include <string>
#include <string_view>

namespace keldra_gymora::platform {

// `location` made absolute against `base`, the address that answered with it, as a browser does
// (RFC 3986 reference resolution, dot segments removed); the fragment is dropped, since it is never sent.
std::string resolved_location(std::string_view base, std::string_view location);

}  // namespace keldra_gymora::platform
