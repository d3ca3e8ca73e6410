/*
 * Sets glibc's heap trim threshold; does nothing under other C libraries.
 */
#include "platform/HeapPolicy.h"

#include <climits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

void KeepFreedHeapForReuse(long bytes) {
#ifdef __GLIBC__
  // mallopt takes an int, so a larger long is capped first.
  mallopt(M_TRIM_THRESHOLD, int(bytes > INT_MAX ? INT_MAX : bytes));
#else
  (void)bytes;
#endif
}

}  // namespace platform
