/*
 * Returns glibc's free heap memory to the system through malloc_trim, keeping no padding.
 */
#include "platform/memory.hpp"

#include <malloc.h>

namespace keldra_gymora::platform {

void release_free_memory() { malloc_trim(0); }

}  // namespace keldra_gymora::platform
