#pragma once
// The one completion mechanism behind platform operations and module tasks.
//
// A completion holds one atomic word: null ("pending, nobody waiting"),
// kDone ("complete") or the waiter that is parked on it. The waiter installs
// itself with a compare-exchange, and a failed exchange means the result is
// already there, so it goes on without suspending. The completer publishes
// the result first, then exchanges in kDone and resumes whatever waiter it
// found. Whoever comes second does the resuming; nobody blocks.
//
// The resume rule: a coroutine that suspended on a thread with a dispatcher
// resumes on that dispatcher; otherwise it resumes on the thread that
// completes the operation.

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/foundation/Dispatcher.h"

namespace Windows::Foundation::detail {

struct Waiter {
  // Non-null for a waiter that is not a coroutine (a callback that settles a
  // promise, say); called once, on the completing thread. Null for a
  // CoroutineWaiter.
  void (*callback)(Waiter*) noexcept = nullptr;
};

// A parked coroutine, with the dispatcher it resumes on. It is its own entry
// on that dispatcher's queue, so handing it over allocates nothing.
struct CoroutineWaiter : Waiter, QueuedWork {
  std::coroutine_handle<> handle{};
  std::shared_ptr<DispatcherQueue> dispatcher;
};

// Resumes a waiter by the resume rule. Returns the coroutine to resume on
// this thread (for symmetric transfer), or a no-op handle when it has been
// called back or handed to its dispatcher.
std::coroutine_handle<> ResumeTarget(Waiter* waiter) noexcept;

inline void Resume(Waiter* waiter) noexcept { ResumeTarget(waiter).resume(); }

// The promise of an eager coroutine that wants to know whether its body has
// ever suspended: until it has, the body still runs inside its caller's call,
// and nobody else can have reached the frame.
struct EagerPromise {
  bool suspended = false;
};

template <class T>
class Completion {
 public:
  bool IsDone() const noexcept { return state_.load(std::memory_order_acquire) == Done(); }

  // Completer side: store the result once, then Publish().
  template <class U>
  void SetValue(U&& value) noexcept(std::is_nothrow_constructible_v<T, U&&>) {
    result_.template emplace<1>(std::forward<U>(value));
  }
  void SetError(std::exception_ptr error) noexcept { result_.template emplace<2>(std::move(error)); }

  // Marks the completion done; returns the waiter that was parked, if any.
  Waiter* Publish() noexcept {
    Waiter* found = state_.exchange(Done(), std::memory_order_acq_rel);
    return found == Done() ? nullptr : found;
  }
  // Publish() for a completion that no other thread can have seen yet.
  // NOTE: release, so that whoever is later handed the completion through
  // any synchronisation of its own sees the result; no waiter can be parked.
  void PublishUnseen() noexcept { state_.store(Done(), std::memory_order_release); }

  // Waiter side: park `waiter`; false when the completion is already done.
  bool Park(Waiter* waiter) noexcept {
    Waiter* expected = nullptr;
    return state_.compare_exchange_strong(expected, waiter, std::memory_order_acq_rel, std::memory_order_acquire);
  }

  // The result of a done completion: the value, or the error rethrown.
  T const& Result() const {
    if (result_.index() == 2) std::rethrow_exception(std::get<2>(result_));
    return std::get<1>(result_);
  }
  T TakeResult() {
    if (result_.index() == 2) std::rethrow_exception(std::get<2>(result_));
    return std::move(std::get<1>(result_));
  }

 private:
  static Waiter* Done() noexcept { return reinterpret_cast<Waiter*>(static_cast<std::uintptr_t>(1)); }

  std::atomic<Waiter*> state_{nullptr};
  std::variant<std::monostate, T, std::exception_ptr> result_;
};

// How a wait hands over the result: a copy, or moved out of a completion
// that only the waiter still reads (an rvalue task).
enum class Handover { Copy, Move };

// The awaiter of both operations and tasks: never suspends on a done
// completion; otherwise parks the coroutine with the waiting thread's dispatcher.
template <class T, Handover handover = Handover::Copy>
class CompletionAwaiter : CoroutineWaiter {
 public:
  explicit CompletionAwaiter(Completion<T>& completion) noexcept : completion_(completion) {}

  bool await_ready() const noexcept { return completion_.IsDone(); }
  template <class Promise>
  bool await_suspend(std::coroutine_handle<Promise> awaiting) noexcept {
    // Set before parking: once parked, another thread may resume and finish it.
    if constexpr (std::is_base_of_v<EagerPromise, Promise>) awaiting.promise().suspended = true;
    handle = awaiting;
    dispatcher = CurrentQueue();
    return completion_.Park(this);
  }
  T await_resume() const {
    if constexpr (handover == Handover::Move) return completion_.TakeResult();
    else return completion_.Result();
  }

 private:
  Completion<T>& completion_;
};

template <class>
inline constexpr bool kIsCompletionAwaiter = false;
template <class T, Handover handover>
inline constexpr bool kIsCompletionAwaiter<CompletionAwaiter<T, handover>> = true;

// What an eager coroutine may await: what waits through a CompletionAwaiter,
// the one awaiter that tells the frame when its body suspends.
template <class A>
concept CompletionAwaitable = requires(A&& awaitable) {
  std::forward<A>(awaitable).operator co_await();
}
&&kIsCompletionAwaiter<decltype(std::declval<A>().operator co_await())>;

}  // namespace Windows::Foundation::detail
