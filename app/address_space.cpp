/*
 * Caps glibc at one malloc arena when the soft address-space limit is finite.
 */
#include "app/address_space.h"

#include <malloc.h>
#include <sys/resource.h>

namespace naipera::app {

void fitMemoryPoolsToAddressLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) mallopt(M_ARENA_MAX, 1);
}

}  // namespace naipera::app
