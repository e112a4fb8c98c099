#pragma once
// What every benchmark here reports beside its time: heap allocations per
// call, counted on the threads that take part in the call.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bench/AllocationCounter.h"

namespace quorvel::bench {

// Counts the calling thread's allocations from construction to destruction,
// plus those that other threads report through Add, per iteration.
class AllocationScope {
 public:
  explicit AllocationScope(benchmark::State& state) noexcept : state_(state), start_(ThreadAllocations()) {}
  AllocationScope(AllocationScope const&) = delete;
  AllocationScope& operator=(AllocationScope const&) = delete;
  ~AllocationScope() {
    auto count = static_cast<double>(ThreadAllocations() - start_ + others_);
    state_.counters["allocs"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
  }
  void Add(std::uint64_t allocations) noexcept { others_ += allocations; }

 private:
  benchmark::State& state_;
  std::uint64_t start_;
  std::uint64_t others_ = 0;
};

// A clock that two cores read alike, for a hand-off timed from one thread to another.
inline std::int64_t Now() noexcept {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Spins without yielding: the hand-offs measured here are shorter than a wake-up.
inline void Relax() noexcept {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace quorvel::bench
