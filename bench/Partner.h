#pragma once
// A second thread, spinning on another core, that runs some work each
// time it is handed a new ticket: the other end of every cross-core hand-off.

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "bench/Measure.h"
#include "tests/support/AllocationCounter.h"

namespace quorvel::bench {

using quorvel::testing::ThreadAllocations;

//
// Both ends are pinned, the caller to one core and the partner to another, the
// same two for every benchmark: a hand-off between two cores that share more
// (or less) of the cache costs several times less (or more), so a figure and
// its floor are only comparable across the same pair.
class Partner {
 public:
  static constexpr int kCallerCore = 1;
  static constexpr int kPartnerCore = 2;

  explicit Partner(std::function<void(std::int64_t ticket)> work) : work_(std::move(work)) {
    pthread_getaffinity_np(pthread_self(), sizeof(callerMask_), &callerMask_);
    Pin(pthread_self(), kCallerCore);
    thread_ = std::thread([this] {
      Pin(pthread_self(), kPartnerCore);
      Loop();
    });
  }
  Partner(Partner const&) = delete;
  Partner& operator=(Partner const&) = delete;
  ~Partner() { Stop(); }

  void Hand(std::int64_t ticket) noexcept { ticket_.store(ticket, std::memory_order_release); }

  // Stops the thread; answers the allocations that its work made.
  std::uint64_t Stop() {
    if (thread_.joinable()) {
      stop_.store(true, std::memory_order_release);
      thread_.join();
      pthread_setaffinity_np(pthread_self(), sizeof(callerMask_), &callerMask_);
    }
    return allocations_;
  }

 private:
  static void Pin(pthread_t thread, int core) noexcept {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    CPU_SET(core, &mask);
    pthread_setaffinity_np(thread, sizeof(mask), &mask);
  }

  void Loop() {
    std::int64_t last = 0;
    while (!stop_.load(std::memory_order_acquire)) {
      std::int64_t ticket = ticket_.load(std::memory_order_acquire);
      if (ticket == last) {
        Relax();
        continue;
      }
      last = ticket;
      std::uint64_t before = ThreadAllocations();
      work_(ticket);
      allocations_ += ThreadAllocations() - before;
    }
  }

  std::function<void(std::int64_t)> work_;
  // NOTE: each on a line of its own, apart from the flags the work raises.
  alignas(64) std::atomic<std::int64_t> ticket_{0};
  alignas(64) std::atomic<bool> stop_{false};
  std::uint64_t allocations_ = 0;  // read after the join only
  cpu_set_t callerMask_;
  std::thread thread_;
};

// Waits, spinning, until `flag` holds `ticket`.
inline void SpinUntil(Flag const& flag, std::int64_t ticket) noexcept {
  while (flag.value.load(std::memory_order_acquire) != ticket) Relax();
}

inline void Raise(Flag& flag, std::int64_t ticket) noexcept { flag.value.store(ticket, std::memory_order_release); }

}  // namespace quorvel::bench
