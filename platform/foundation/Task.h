#pragma once
// The task that module methods return: an eager coroutine that runs on its
// caller's thread until its first wait on something not yet complete, and
// carries its result or its error; it never throws to its caller. Waiting
// on a task follows the same rule as waiting on a platform operation.
//
// The coroutine frame is shared by the task object and the running body, so
// a task that is dropped while its body still runs is not cut short: the
// frame goes when both are done with it.

#include <atomic>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "platform/foundation/AsyncCore.h"

namespace Windows::Foundation {

template <class T>
class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // The frame keeps room for one waiter that is not a coroutine (what settles
  // a promise when the task ends), so that such a wait allocates nothing.
  static constexpr std::size_t kWaiterRoom = 12 * sizeof(void*);

  Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Release();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  Task(Task const&) = delete;
  Task& operator=(Task const&) = delete;
  ~Task() { Release(); }

  bool IsCompleted() const noexcept { return frame_.promise().completion.IsDone(); }
  // The result of a completed task: its value, or its error rethrown.
  T const& Result() const { return frame_.promise().completion.Result(); }

  auto operator co_await() const& noexcept { return detail::CompletionAwaiter<T>(frame_.promise().completion); }
  // The awaited temporary is gone after the wait, so its result moves out.
  auto operator co_await() && noexcept {
    return detail::CompletionAwaiter<T, detail::Handover::Move>(frame_.promise().completion);
  }

  // For a waiter that is not a coroutine: parks it, or answers false when the
  // task is already complete.
  bool Park(detail::Waiter* waiter) noexcept { return frame_.promise().completion.Park(waiter); }

  // Where such a waiter may be built: the frame's room, once per task; it
  // lives as long as the frame, which it may keep by holding this task.
  template <class W>
  void* WaiterRoom() noexcept {
    static_assert(sizeof(W) <= kWaiterRoom && alignof(W) <= alignof(std::max_align_t));
    return frame_.promise().waiterRoom;
  }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle frame) noexcept {
      promise_type& promise = frame.promise();
      if (!promise.suspended) {
        // NOTE: still inside the caller's call that created it: nobody can be
        // parked on the task or have dropped the task object, so neither the
        // completion nor the count needs a read-modify-write.
        promise.completion.PublishUnseen();
        promise.references.store(1, std::memory_order_relaxed);
        return std::noop_coroutine();
      }
      detail::Waiter* waiter = promise.completion.Publish();
      // Decide before releasing: the waiter may own the last other reference.
      std::coroutine_handle<> next = waiter ? detail::ResumeTarget(waiter) : std::noop_coroutine();
      promise.Release(frame);
      return next;
    }
    void await_resume() const noexcept {}
  };

  struct promise_type : detail::EagerPromise {
    detail::Completion<T> completion;
    std::atomic<int> references{2};  // the task object and the running body
    alignas(std::max_align_t) std::byte waiterRoom[kWaiterRoom];

    Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    template <class U>
    void return_value(U&& value) {
      completion.SetValue(std::forward<U>(value));
    }
    void unhandled_exception() noexcept { completion.SetError(std::current_exception()); }

    // A task waits only through the one awaiter, which marks the frame
    // suspended; an awaiter that did not would let the final awaiter above
    // take a resumed body for one still inside its caller.
    template <detail::CompletionAwaitable A>
    A&& await_transform(A&& awaitable) noexcept {
      return std::forward<A>(awaitable);
    }

    // NOTE: the count only falls, so reading 1 means the other owner is done
    // and this one is the last: no read-modify-write is needed then.
    void Release(Handle frame) noexcept {
      if (references.load(std::memory_order_acquire) == 1 || references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        frame.destroy();
    }
  };

 private:
  explicit Task(Handle frame) noexcept : frame_(frame) {}
  void Release() noexcept {
    if (frame_) frame_.promise().Release(std::exchange(frame_, {}));
  }

  Handle frame_;
};

}  // namespace Windows::Foundation
