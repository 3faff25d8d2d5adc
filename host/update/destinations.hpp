#pragma once
// Where the update commands may go: the maker's site only, over HTTPS, compared byte by byte.

#include <string_view>

namespace keldra_gymora::update {

// The URL begins with one of the manifest endpoints of the maker's site (a query may follow).
bool manifest_endpoint_allowed(std::string_view url);

// The URL is an address on the maker's site: https://{domain}/ or https://www.{domain}/ then anything.
bool download_destination_allowed(std::string_view url);

}  // namespace keldra_gymora::update
