#pragma once
// Counts heap allocations through a replacement of the global operator new,
// per thread, so that a benchmark sees its own thread's allocations without
// a shared counter that would itself be a point of contention. A sanitizer
// build keeps the sanitizer's own operator new, and counts nothing.

#include <cstdint>

namespace quorvel::bench {

// Allocations made so far by the calling thread.
std::uint64_t ThreadAllocations() noexcept;

}  // namespace quorvel::bench
