// Shows that the benchmarks' allocation counter sees what it must: a plain
// new, an array, an aligned block, a library container and a coroutine frame,
// each counted on the thread that allocates, and nothing counted on another.
#include <coroutine>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/AllocationCounter.h"

namespace {

int failures = 0;

// A new whose block escapes here cannot be folded away with its delete.
void* volatile sink = nullptr;
template <class T>
T* Escape(T* block) {
  sink = block;
  return block;
}

template <class F>
void Expect(const char* what, std::uint64_t expected, F&& allocate) {
  std::uint64_t before = quorvel::testing::ThreadAllocations();
  allocate();
  std::uint64_t seen = quorvel::testing::ThreadAllocations() - before;
  std::printf("%-40s %llu allocation(s)%s\n", what, static_cast<unsigned long long>(seen),
              seen == expected ? "" : "  <- expected a different count");
  if (seen != expected) ++failures;
}

struct Frame {
  struct promise_type {
    Frame get_return_object() noexcept { return Frame{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept { std::abort(); }
  };
  std::coroutine_handle<promise_type> handle;
};

[[gnu::noinline]] Frame Coroutine() { co_return; }

struct alignas(64) Wide {
  char bytes[64];
};

}  // namespace

int main() {
  Expect("new int", 1, [] { delete Escape(new int(7)); });
  Expect("new int[16]", 1, [] { delete[] Escape(new int[16]); });
  Expect("new (nothrow) int", 1, [] { delete Escape(new (std::nothrow) int(7)); });
  Expect("new over-aligned", 1, [] { delete Escape(new Wide); });
  Expect("std::make_shared", 1, [] { Escape(std::make_shared<int>(7).get()); });
  Expect("std::vector of 100", 1, [] {
    std::vector<int> v(100);
    Escape(v.data());
  });
  Expect("std::string of 100 chars", 1, [] {
    std::string s(100, 'x');
    Escape(s.data());
  });
  Expect("coroutine frame", 1, [] { Coroutine().handle.destroy(); });
  Expect("nothing", 0, [] {});
  {
    // Counted where it happens: the worker's allocation on the worker, none of it here.
    std::uint64_t inWorker = 0;
    std::thread worker([&] {
      std::uint64_t before = quorvel::testing::ThreadAllocations();
      delete Escape(new int(1));
      inWorker = quorvel::testing::ThreadAllocations() - before;
    });
    std::uint64_t mine = quorvel::testing::ThreadAllocations();
    worker.join();
    bool separate = inWorker == 1 && quorvel::testing::ThreadAllocations() == mine;
    std::printf("%-40s %s\n", "another thread's allocation", separate ? "counted there only" : "<- miscounted");
    if (!separate) ++failures;
  }
  std::printf("%s\n", failures ? "allocation counter: FAILED" : "allocation counter: ok");
  return failures ? 1 : 0;
}
