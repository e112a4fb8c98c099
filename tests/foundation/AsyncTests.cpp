// The resume rule: a completed operation never suspends; a pending one
// resumes on the waiting thread's dispatcher when it has one, else on the
// thread that completes it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatcher.h"
#include "platform/foundation/HResultError.h"
#include "platform/foundation/IAsyncOperation.h"
#include "platform/foundation/Task.h"

using namespace Windows::Foundation;

namespace {

// Records the thread on which the coroutine began and the one it ran on after each wait. A default
// id belongs to no thread, so a point not yet reached matches none of the ids that the tests
// expect.
struct Trace {
  std::thread::id started, first, second;
};

// The coroutine keeps only a reference to the trace, so the caller's Trace must live until the
// last wait is over. The operations are taken by value and live in the coroutine itself.
Task<int> AwaitTwice(IAsyncOperation<int> a, IAsyncOperation<int> b, Trace& trace) {
  trace.started = CurrentThreadId();
  int x = co_await a;
  trace.first = CurrentThreadId();
  int y = co_await b;
  trace.second = CurrentThreadId();
  co_return x + y;
}

Task<int> AwaitOne(IAsyncOperation<int> op) { co_return co_await op; }

// The co_return is never reached but makes this a coroutine. Without it the exception would leave
// the call itself instead of being stored in the task.
Task<int> Throws() {
  throw HResultError(HResult::AccessDenied, u"refused");
  co_return 0;
}

// Completes `source` on a fresh thread and answers that thread's id.
template <class T>
std::thread::id CompleteOnNewThread(AsyncOperationSource<T>& source, T value) {
  // The id is stored before Complete runs, and the thread is joined before the id is read. When
  // this function returns, Complete has returned too, along with any coroutine that it resumed
  // directly on that thread.
  std::promise<std::thread::id> where;
  std::thread([&] {
    where.set_value(std::this_thread::get_id());
    source.Complete(value);
  }).join();
  return where.get_future().get();
}

// Counts the copies of it that exist, and every copy made: a frame's copy of
// a parameter goes only when the frame does.
struct Counted {
  static inline std::atomic<int> alive{0};
  static inline std::atomic<int> copies{0};
  Counted() noexcept { ++alive; }
  Counted(Counted const&) noexcept { ++alive, ++copies; }
  Counted(Counted&&) noexcept { ++alive; }
  Counted& operator=(Counted const&) noexcept = default;
  Counted& operator=(Counted&&) noexcept = default;
  ~Counted() { --alive; }
};

// Polls, because a coroutine that resumes through a dispatcher may still be running after Complete
// has returned. Result then gives the value or throws the error that the task holds.
template <class T>
T WaitFor(Task<T> const& task) {
  while (!task.IsCompleted()) std::this_thread::yield();
  return task.Result();
}

}  // namespace

// Both operations are finished before the coroutine starts, so it runs through within the call:
// the task is complete at once, with 2 + 3 = 5, and both waits continue on the test's own thread.
TEST(AsyncResumeRule, CompletedOperationsNeverSuspend) {
  Trace trace;
  auto task = AwaitTwice(IAsyncOperation<int>::FromResult(2), IAsyncOperation<int>::FromResult(3), trace);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 5);
  EXPECT_EQ(trace.first, std::this_thread::get_id());
  EXPECT_EQ(trace.second, std::this_thread::get_id());
}

// The test thread has no dispatcher, so each Complete runs the coroutine on its own thread up to
// the next wait. No polling is needed: once the second thread has been joined, the task is
// complete with 1 + 2 = 3.
TEST(AsyncResumeRule, WithoutDispatcherResumesOnEachCompletingThread) {
  AsyncOperationSource<int> a, b;
  Trace trace;
  auto task = AwaitTwice(a.Operation(), b.Operation(), trace);
  EXPECT_FALSE(task.IsCompleted());
  std::thread::id firstCompleter = CompleteOnNewThread(a, 1);
  std::thread::id secondCompleter = CompleteOnNewThread(b, 2);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 3);
  EXPECT_EQ(trace.first, firstCompleter);
  EXPECT_EQ(trace.second, secondCompleter);
}

TEST(AsyncResumeRule, OnDispatcherResumesThereAfterEveryWait) {
  DispatcherThread ui;
  AsyncOperationSource<int> a, b;
  Trace trace;
  std::optional<Task<int>> task;
  std::promise<void> started;
  // The coroutine has to be started from work posted to the dispatcher thread, because a wait
  // looks for the dispatcher of the thread it begins on. Started from the test thread, it would
  // find none.
  ui.Get().Post([&] {
    task.emplace(AwaitTwice(a.Operation(), b.Operation(), trace));
    started.set_value();
  });
  // Ensures that the task exists and is waiting on the first operation before that operation is
  // completed.
  started.get_future().get();
  CompleteOnNewThread(a, 1);
  CompleteOnNewThread(b, 2);
  // The completing threads only hand the coroutine over to the dispatcher, so the result may
  // arrive after they have ended and has to be waited for.
  EXPECT_EQ(WaitFor(*task), 3);
  EXPECT_EQ(trace.started, ui.Id());
  EXPECT_EQ(trace.first, ui.Id());
  EXPECT_EQ(trace.second, ui.Id());
  ui.Get().Post([&] { task.reset(); });
}

// The second wait starts on a thread with a dispatcher that the coroutine
// reached without one: it must see that thread's dispatcher, not the first
// thread's (none).
TEST(AsyncResumeRule, ReadsTheDispatcherOfTheThreadItResumedOn) {
  DispatcherThread completer;
  AsyncOperationSource<int> a, b;
  Trace trace;
  auto task = AwaitTwice(a.Operation(), b.Operation(), trace);
  completer.Get().Post([&] { a.Complete(1); });
  while (trace.first == std::thread::id()) std::this_thread::yield();
  // Completed on a third thread, yet the second wait must resume on the completer's dispatcher,
  // because that is the thread on which it began.
  CompleteOnNewThread(b, 2);
  EXPECT_EQ(WaitFor(task), 3);
  EXPECT_EQ(trace.first, completer.Id());
  EXPECT_EQ(trace.second, completer.Id());
}

TEST(AsyncResumeRule, ErrorsTravelInTheTask) {
  auto task = Throws();
  // An exception in the body also completes the task. It surfaces only when Result is called, with
  // code, message and stack trace intact.
  ASSERT_TRUE(task.IsCompleted());
  try {
    (void)task.Result();
    FAIL() << "no error";
  } catch (HResultError const& e) {
    EXPECT_EQ(e.Code(), HResult::AccessDenied);
    EXPECT_EQ(e.Message(), String(u"refused"));
    EXPECT_FALSE(e.StackTrace().empty());
  }
  AsyncOperationSource<int> source;
  auto awaiting = AwaitOne(source.Operation());
  // With no dispatcher here, Fail resumes the coroutine before it returns, so the result can be
  // read on the next line without waiting.
  source.Fail(HResultError(HResult::Fail, u"late"));
  EXPECT_THROW((void)awaiting.Result(), HResultError);
}

// The return value tells a caller whether its completion was the one that counted. Later calls,
// failures included, return false and leave the first result, 1, in place.
TEST(AsyncResumeRule, OnlyTheFirstCompletionCounts) {
  AsyncOperationSource<int> source;
  EXPECT_TRUE(source.Complete(1));
  EXPECT_FALSE(source.Complete(2));
  EXPECT_FALSE(source.Fail(HResultError(HResult::Fail, u"x")));
  EXPECT_EQ(source.Operation().GetResults(), 1);
}

TEST(AsyncResumeRule, ADroppedTaskStillRunsToItsEnd) {
  AsyncOperationSource<int> source;
  std::atomic<bool> finished{false};
  // The lambda captures nothing and takes its state as parameters, so the suspended coroutine does
  // not depend on the lambda object. Its task is destroyed while it still waits, and the body must
  // nevertheless reach the line that sets the flag.
  auto body = [](IAsyncOperation<int> op, std::atomic<bool>& done) -> Task<int> {
    int v = co_await op;
    done = true;
    co_return v;
  };
  { auto dropped = body(source.Operation(), finished); }
  source.Complete(7);
  EXPECT_TRUE(finished);
}

// Each pass starts a task that is already complete and awaits it. If such a wait added a stack
// frame that stayed until the end, a million of them would overflow the stack.
TEST(AsyncResumeRule, AMillionCompletedAwaitsKeepTheStackFlat) {
  auto loop = []() -> Task<long long> {
    long long sum = 0;
    for (int i = 0; i < 1'000'000; ++i) sum += co_await AwaitOne(IAsyncOperation<int>::FromResult(1));
    co_return sum;
  };
  auto task = loop();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 1'000'000);
}

// The wait is in place before the thread starts, so the race is between Complete and the polling
// in WaitFor. Repeating it 2000 times varies the timing. The join comes before the end of the
// round because the thread uses the source and the counter by reference.
TEST(AsyncResumeRule, RacingCompletionAndWaitSettleOnce) {
  for (int round = 0; round < 2000; ++round) {
    AsyncOperationSource<int> source;
    auto task = AwaitOne(source.Operation());
    std::thread completer([&] { source.Complete(round); });
    EXPECT_EQ(WaitFor(task), round);
    completer.join();
  }
}

TEST(AsyncResumeRule, AStoppedDispatcherHandsTheCoroutineToTheCompleter) {
  AsyncOperationSource<int> source;
  std::optional<Task<int>> task;
  {
    // This block ends the dispatcher thread while the coroutine still waits, having registered
    // that dispatcher. The task is declared outside so that it outlives the thread.
    DispatcherThread ui;
    std::promise<void> started;
    ui.Get().Post([&] {
      task.emplace(AwaitOne(source.Operation()));
      started.set_value();
    });
    started.get_future().get();
  }
  // The dispatcher no longer accepts work, so the coroutine continues on the completing thread,
  // here the test's own, instead of being lost.
  source.Complete(4);
  EXPECT_EQ(WaitFor(*task), 4);
}

// Each task of the chain waits on the one before it, so completing the first
// resumes every other from the completer's final awaiters: handed back, they
// run one after another at the same depth; resumed nested, each one deeper.
// The hand-back is a tail call, which an unoptimized GCC build does not make.
TEST(AsyncResumeRule, APendingChainCompletedElsewhereKeepsTheCompletersStackFlat) {
#if !defined(__OPTIMIZE__)
  GTEST_SKIP() << "an unoptimized build makes no tail calls";
#endif
  constexpr int kLinks = 10'000;
  std::vector<std::uintptr_t> depth(kLinks);
  auto link = [](Task<int> previous, std::uintptr_t& at) -> Task<int> {
    int value = co_await previous;
    at = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    co_return value + 1;
  };
  AsyncOperationSource<int> source;
  Task<int> chain = AwaitOne(source.Operation());
  for (int i = 0; i < kLinks; ++i) chain = link(std::move(chain), depth[i]);
  ASSERT_FALSE(chain.IsCompleted());
  CompleteOnNewThread(source, 0);
  ASSERT_TRUE(chain.IsCompleted());
  EXPECT_EQ(chain.Result(), kLinks);
  auto growth = static_cast<std::intptr_t>(depth.front() - depth.back());
  EXPECT_LT(growth < 0 ? -growth : growth, 1024) << "bytes of stack between the first and the last link";
}

// A coroutine waiting on a pending task: resumed on its own dispatcher when
// its thread has one, else on the thread whose completion ended the task.
TEST(AsyncResumeRule, AWaiterOnAPendingTaskResumesByTheRule) {
  for (bool withDispatcher : {true, false}) {
    SCOPED_TRACE(withDispatcher ? "waiter on a dispatcher" : "waiter without one");
    AsyncOperationSource<int> source;
    Task<int> awaited = AwaitOne(source.Operation());
    std::atomic<std::thread::id> resumedOn{};
    auto waiter = [](Task<int> const& task, std::atomic<std::thread::id>& on) -> Task<int> {
      int value = co_await task;
      on = CurrentThreadId();
      co_return value;
    };
    DispatcherThread ui;
    std::optional<Task<int>> waiting;
    std::promise<void> started;
    auto start = [&] {
      waiting.emplace(waiter(awaited, resumedOn));
      started.set_value();
    };
    if (withDispatcher) ui.Get().Post(start);
    else std::thread(start).join();
    started.get_future().get();
    std::thread::id completer = CompleteOnNewThread(source, 5);
    EXPECT_EQ(WaitFor(*waiting), 5);
    EXPECT_EQ(resumedOn.load(), withDispatcher ? ui.Id() : completer);
    if (withDispatcher) ui.Get().Post([&] { waiting.reset(); });
  }
}

TEST(AsyncResumeRule, ADroppedPendingTaskCompletesAndFreesItsFrame) {
  auto body = [](IAsyncOperation<int> op, Counted) -> Task<int> { co_return co_await op; };
  AsyncOperationSource<int> source;
  int before = Counted::alive;
  { auto dropped = body(source.Operation(), Counted()); }
  EXPECT_EQ(Counted::alive, before + 1) << "the frame went before its body ended";
  CompleteOnNewThread(source, 1);
  EXPECT_EQ(Counted::alive, before) << "the frame outlived both of its owners";
  { auto completedInItsCaller = body(IAsyncOperation<int>::FromResult(2), Counted()); }
  EXPECT_EQ(Counted::alive, before);
}

// What a wait hands over: a copy from a task that someone still holds, the
// result itself from a temporary one.
TEST(AsyncResumeRule, AwaitingATemporaryTaskMovesItsResultOut) {
  auto make = []() -> Task<Counted> { co_return Counted(); };
  auto await = [&make](bool temporary) -> Task<int> {
    int before = Counted::copies;
    if (temporary) {
      Counted taken = co_await make();
    } else {
      Task<Counted> held = make();
      Counted taken = co_await held;
    }
    co_return Counted::copies - before;
  };
  EXPECT_EQ(await(true).Result(), 0);
  EXPECT_EQ(await(false).Result(), 1);
}

TEST(AsyncResumeRule, WorkLeftOnADispatcherThatNeverRanGoesWithIt) {
  int before = Counted::alive;
  {
    Dispatcher never;
    EXPECT_TRUE(never.Post([kept = Counted()] { (void)kept; }));
  }
  EXPECT_EQ(Counted::alive, before);
}
