/*
 * Compacts the process's default heap with HeapCompact, merging free blocks and releasing large
 * ones.
 */
#include "platform/memory.hpp"

#include <windows.h>

namespace keldra_gymora::platform {

void release_free_memory() { HeapCompact(GetProcessHeap(), 0); }

}  // namespace keldra_gymora::platform
