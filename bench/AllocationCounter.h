#pragma once
// Counts heap allocations through a replacement of the global operator new,
// per thread, so that a benchmark sees its own thread's allocations without
// a shared counter that would itself be a point of contention.
//
// It also keeps the lowest stack address seen at an allocation while a probe
// is armed: a loop whose depth grows with its iterations shows up there.

#include <cstdint>

namespace quorvel::bench {

// Allocations made so far by the calling thread.
std::uint64_t ThreadAllocations() noexcept;

// The lowest stack address at which the calling thread allocated since the
// probe was armed, or 0 when it has not allocated.
void ArmStackProbe() noexcept;
std::uintptr_t StackLowWater() noexcept;

}  // namespace quorvel::bench
