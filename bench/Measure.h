#pragma once
// What every benchmark here reports beside its time: heap allocations per
// call, counted on the threads that take part in the call, and, when run
// under callgrind (`run.sh --instructions`), the instructions of its loop.

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "tests/support/AllocationCounter.h"

namespace quorvel::bench {

using quorvel::testing::ThreadAllocations;

// Counts the calling thread's allocations from construction to destruction,
// plus those that other threads report through Add, per iteration. Under
// callgrind it also dumps the instructions of every thread from construction
// to destruction, labelled with the iteration count (outside valgrind the
// requests are a few no-op instructions, outside the timed loop).
class AllocationScope {
 public:
  explicit AllocationScope(benchmark::State& state) noexcept : state_(state), start_(ThreadAllocations()) {
    CALLGRIND_ZERO_STATS;
  }
  AllocationScope(AllocationScope const&) = delete;
  AllocationScope& operator=(AllocationScope const&) = delete;
  ~AllocationScope() {
    CALLGRIND_DUMP_STATS_AT(("iterations " + std::to_string(state_.iterations())).c_str());
    auto count = static_cast<double>(ThreadAllocations() - start_ + others_);
    state_.counters["allocs"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
  }
  void Add(std::uint64_t allocations) noexcept { others_ += allocations; }
  // Runs `work` with its allocations and its instructions left out.
  template <class F>
  void Exclude(F&& work) {
    std::uint64_t before = ThreadAllocations();
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
    start_ += ThreadAllocations() - before;
  }

 private:
  benchmark::State& state_;
  std::uint64_t start_;
  std::uint64_t others_ = 0;
};

// Every `period` iterations, runs `restore` with the clock stopped and its
// allocations left out: the stand-in services record every call they get,
// and a benchmark must not measure a record that grows without end.
class Upkeep {
 public:
  Upkeep(benchmark::State& state, AllocationScope& allocations, std::int64_t period) noexcept
      : state_(state), allocations_(allocations), period_(period) {}

  template <class F>
  void Tick(F&& restore) {
    if (++count_ % period_ != 0) return;
    allocations_.Exclude([&] {
      state_.PauseTiming();
      restore();
      state_.ResumeTiming();
    });
  }

 private:
  benchmark::State& state_;
  AllocationScope& allocations_;
  std::int64_t period_;
  std::int64_t count_ = 0;
};

// How many calls one iteration makes, when it makes more than one: the
// summary gives time and allocations per call.
inline void CallsPerIteration(benchmark::State& state, double calls) {
  state.counters["calls"] =
      benchmark::Counter(calls * static_cast<double>(state.iterations()), benchmark::Counter::kAvgIterations);
}

// A flag that one thread raises for another, alone on its cache line: a
// neighbour written by either side would add a second transfer of the line.
struct alignas(64) Flag {
  std::atomic<std::int64_t> value{0};
};

// A clock that two cores read alike, for a wait timed from the other core's
// stamp to this core's sight of a flag. The stamp sits on a line of its own,
// away from the flag; its two clock reads and its line cost what
// Floor/StampedHandoff shows above Floor/AtomicHandoff.
struct alignas(64) Stamp {
  std::atomic<std::int64_t> ns{0};
  static std::int64_t Now() noexcept {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Take() noexcept { ns.store(Now(), std::memory_order_relaxed); }
  // Sets the iteration's time: from the stamp to now.
  void Since(benchmark::State& state) const noexcept {
    state.SetIterationTime(static_cast<double>(Now() - ns.load(std::memory_order_relaxed)) * 1e-9);
  }
};

// Spins without yielding: the hand-offs measured here are shorter than a wake-up.
inline void Relax() noexcept {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace quorvel::bench
