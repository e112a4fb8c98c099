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
#include <utility>
#include <variant>

#include "platform/foundation/Dispatcher.h"

namespace Windows::Foundation::detail {

struct Waiter {
  // Non-null for a waiter that is not a coroutine (a callback that settles a
  // promise, say); called once, on the completing thread.
  void (*callback)(Waiter*) noexcept = nullptr;
  std::coroutine_handle<> handle{};
  std::shared_ptr<DispatcherQueue> dispatcher;
};

// Resumes a waiter by the resume rule. Returns the coroutine to resume on
// this thread (for symmetric transfer), or a no-op handle when it has been
// called back or handed to its dispatcher.
std::coroutine_handle<> ResumeTarget(Waiter* waiter) noexcept;

inline void Resume(Waiter* waiter) noexcept { ResumeTarget(waiter).resume(); }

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

 private:
  static Waiter* Done() noexcept { return reinterpret_cast<Waiter*>(static_cast<std::uintptr_t>(1)); }

  std::atomic<Waiter*> state_{nullptr};
  std::variant<std::monostate, T, std::exception_ptr> result_;
};

// The awaiter of both operations and tasks: never suspends on a done
// completion; otherwise parks the coroutine with the waiting thread's dispatcher.
template <class T>
class CompletionAwaiter : Waiter {
 public:
  explicit CompletionAwaiter(Completion<T>& completion) noexcept : completion_(completion) {}

  bool await_ready() const noexcept { return completion_.IsDone(); }
  bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle = awaiting;
    dispatcher = CurrentQueue();
    return completion_.Park(this);
  }
  T await_resume() const { return completion_.Result(); }

 private:
  Completion<T>& completion_;
};

}  // namespace Windows::Foundation::detail
