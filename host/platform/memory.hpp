#pragma once
// Memory held by the allocator on behalf of the process.

namespace keldra_gymora::platform {

// Returns to the system the memory that the process has freed but the allocator still keeps
// (after a snapshot of several megabytes has been replaced, for instance).
void release_free_memory();

}  // namespace keldra_gymora::platform
