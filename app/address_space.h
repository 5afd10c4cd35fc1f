#pragma once
// The program under a limit on its address space (ulimit -v), as some
// shells, containers and shared machines set. glibc reserves 64 MB of address
// space for each thread's own memory pool and the threads' stacks take 8 MB
// each: under a few hundred megabytes that reservation alone fills the limit,
// and the music's player then cannot read its file. Memory actually used is
// far below it.

namespace naipera::app {

// Under a finite limit, has every thread share one memory pool, so that
// what the program reserves is what it uses. Without a limit changes nothing.
// Call first thing in main(), before any thread starts.
void fitMemoryPoolsToAddressLimit();

}  // namespace naipera::app
