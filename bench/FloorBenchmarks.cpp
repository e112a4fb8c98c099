// The floors that every call is measured against: what a call, a coroutine, a
// completed wait and a hand-off to another core cost with nothing on top.
#include <benchmark/benchmark.h>

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "bench/Measure.h"
#include "bench/Partner.h"
#include "platform/foundation/Dispatcher.h"
#include "platform/foundation/HResultError.h"
#include "platform/foundation/IAsyncOperation.h"

namespace quorvel::bench {
namespace {

using Windows::Foundation::IAsyncOperation;

[[gnu::noinline]] int DirectCall(int x) {
  benchmark::DoNotOptimize(x);
  return x + 1;
}

// The least an eager coroutine can be: one frame, a value, no synchronisation.
class Bare {
 public:
  struct promise_type {
    int value = 0;
    Bare get_return_object() noexcept { return Bare(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_value(int v) noexcept { value = v; }
    void unhandled_exception() const noexcept { std::terminate(); }
  };
  Bare(Bare&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Bare& operator=(Bare&&) = delete;
  ~Bare() {
    if (frame_) frame_.destroy();
  }
  int Value() const noexcept { return frame_.promise().value; }

 private:
  explicit Bare(std::coroutine_handle<promise_type> frame) noexcept : frame_(frame) {}
  std::coroutine_handle<promise_type> frame_;
};

// Out of line, so that no compiler can elide the frame's allocation.
[[gnu::noinline]] Bare BareCoroutine(int x) { co_return x + 1; }
[[gnu::noinline]] Bare AwaitCompleted(IAsyncOperation<int> const& operation) { co_return co_await operation; }

void BM_DirectCall(benchmark::State& state) {
  AllocationScope allocations(state);
  int x = 0;
  for (auto _ : state) x = DirectCall(x);
  benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_DirectCall)->Name("Floor/DirectCall");

void BM_BareCoroutine(benchmark::State& state) {
  AllocationScope allocations(state);
  int x = 0;
  for (auto _ : state) x = BareCoroutine(x).Value();
  benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_BareCoroutine)->Name("Floor/BareCoroutine");

void BM_AwaitCompleted(benchmark::State& state) {
  auto operation = IAsyncOperation<int>::FromResult(41);
  AllocationScope allocations(state);
  int x = 0;
  for (auto _ : state) x += AwaitCompleted(operation).Value();
  benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_AwaitCompleted)->Name("Floor/AwaitCompleted");

// One hand-off from this core to another: half of a ping-pong, the ticket
// there and the flag back, each alone on its cache line, with no clock read.
void BM_AtomicHandoff(benchmark::State& state) {
  Flag done;
  Partner partner([&](std::int64_t ticket) { Raise(done, ticket); });
  AllocationScope allocations(state);
  std::int64_t ticket = 0;
  for (auto _ : state) {
    partner.Hand(++ticket);
    SpinUntil(done, ticket);
  }
  allocations.Add(partner.Stop());
  CallsPerIteration(state, 2);
}
BENCHMARK(BM_AtomicHandoff)->Name("Floor/AtomicHandoff")->UseRealTime();

// The same hand-off timed from a stamp that the other core takes to the moment
// this one sees the flag: the floor of the figures timed that way.
void BM_StampedHandoff(benchmark::State& state) {
  Flag done;
  Stamp stamp;
  Partner partner([&](std::int64_t ticket) {
    stamp.Take();
    Raise(done, ticket);
  });
  AllocationScope allocations(state);
  std::int64_t ticket = 0;
  for (auto _ : state) {
    partner.Hand(++ticket);
    SpinUntil(done, ticket);
    stamp.Since(state);
  }
  allocations.Add(partner.Stop());
}
BENCHMARK(BM_StampedHandoff)->Name("Floor/StampedHandoff")->UseManualTime();

// One hand-off through the stand-in's dispatcher: from Post to the work running
// on the dispatcher's thread, which sleeps while its queue is empty.
void BM_DispatcherHandoff(benchmark::State& state) {
  Windows::Foundation::DispatcherThread dispatcher;
  Flag done;
  Stamp posted, ran;
  AllocationScope allocations(state);
  std::int64_t ticket = 0;
  for (auto _ : state) {
    std::int64_t current = ++ticket;
    posted.Take();
    dispatcher.Get().Post([&ran, &done, current] {
      ran.Take();
      Raise(done, current);
    });
    SpinUntil(done, current);
    state.SetIterationTime(
        static_cast<double>(ran.ns.load(std::memory_order_relaxed) - posted.ns.load(std::memory_order_relaxed)) * 1e-9);
  }
}
BENCHMARK(BM_DispatcherHandoff)->Name("Floor/DispatcherHandoff")->UseManualTime();

// What raising and catching one platform failure costs: the floor of every
// rejection, which carries the stack text taken where the error was raised.
void BM_ThrowCatch(benchmark::State& state) {
  AllocationScope allocations(state);
  std::int64_t caught = 0;
  for (auto _ : state) {
    try {
      throw Windows::Foundation::HResultError(Windows::Foundation::HResult::Fail, u"refused");
    } catch (Windows::Foundation::HResultError const& error) {
      caught += error.Code() != 0;
    }
  }
  benchmark::DoNotOptimize(caught);
}
BENCHMARK(BM_ThrowCatch)->Name("Floor/ThrowCatch");

// What one shared object costs its readers on several threads at once: two
// atomic loads scale with the threads; taking and dropping a shared reference
// to it, two read-modify-writes on one cache line, does not.
struct SharedObject {
  std::atomic<bool> flag{true};
  std::atomic<std::int32_t> count{1};
};
std::shared_ptr<SharedObject> const shared = std::make_shared<SharedObject>();

void BM_SharedLoads(benchmark::State& state) {
  std::int64_t sum = 0;
  for (auto _ : state) {
    if (shared->flag.load()) sum += shared->count.load();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SharedLoads)->Name("Floor/SharedLoads")->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();

void BM_SharedReference(benchmark::State& state) {
  for (auto _ : state) {
    std::shared_ptr<SharedObject> copy = shared;
    benchmark::DoNotOptimize(copy);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SharedReference)
    ->Name("Floor/SharedReference")
    ->Threads(1)
    ->Threads(2)
    ->Threads(4)
    ->Threads(8)
    ->UseRealTime();

}  // namespace
}  // namespace quorvel::bench
