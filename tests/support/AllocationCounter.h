#pragma once
// Counts heap allocations through a replacement of the global operator new,
// per thread, so that a benchmark or a test sees its own thread's
// allocations without a shared counter that would itself be a point of
// contention. Linked only into the executables that count; a sanitizer build
// keeps the sanitizer's own operator new, and counts nothing.

#include <cstdint>

namespace quorvel::testing {

// Allocations made so far by the calling thread.
std::uint64_t ThreadAllocations() noexcept;

}  // namespace quorvel::testing
