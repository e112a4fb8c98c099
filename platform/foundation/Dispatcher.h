#pragma once
// A dispatcher: a queue of work run in order by the one thread that runs it.
// A coroutine that waits on a thread with a dispatcher resumes on that
// dispatcher (see AsyncCore.h).

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace Windows::Foundation {

namespace detail {

// One piece of work on a dispatcher's queue, linked in place: it lives where
// its poster keeps it (a parked coroutine's awaiter, say) until it has run, so
// queueing it allocates nothing.
struct QueuedWork {
  QueuedWork* next = nullptr;
  // Runs the work, or drops it unrun (`run` false) when its dispatcher closes
  // before it got to it; either way the queue is done with it.
  void (*finish)(QueuedWork* self, bool run) noexcept = nullptr;
};

// The queue behind a dispatcher. A parked coroutine holds it by shared
// reference, so an operation that completes after its waiting thread's
// dispatcher is gone finds a stopped queue instead of a dangling one.
class DispatcherQueue {
 public:
  DispatcherQueue() = default;
  DispatcherQueue(DispatcherQueue const&) = delete;
  DispatcherQueue& operator=(DispatcherQueue const&) = delete;
  ~DispatcherQueue();

  // Queues `work`; false, leaving it to the caller, when the queue has stopped.
  bool Post(QueuedWork* work) noexcept;
  void Run();
  void Stop();
  void Close();
  bool HasThreadAccess() const noexcept;

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  QueuedWork* head_ = nullptr;
  QueuedWork* tail_ = nullptr;
  bool stopping_ = false;
  bool stopped_ = false;
  std::thread::id thread_;
};

// Work given as a callable: the one kind of queued work that its poster does
// not keep, so it owns itself, callable and all, until it has run.
template <class F>
struct PostedWork : QueuedWork {
  explicit PostedWork(F f) : work(std::move(f)) { finish = &Finish; }
  static void Finish(QueuedWork* self, bool run) noexcept {
    std::unique_ptr<PostedWork> owned(static_cast<PostedWork*>(self));
    if (run) owned->work();
  }
  F work;
};

// The queue of the calling thread's dispatcher, or null.
std::shared_ptr<DispatcherQueue> CurrentQueue() noexcept;

}  // namespace detail

class Dispatcher {
 public:
  Dispatcher();
  ~Dispatcher();
  Dispatcher(Dispatcher const&) = delete;
  Dispatcher& operator=(Dispatcher const&) = delete;

  // Queues work; false when the dispatcher has stopped and will run nothing more.
  template <class F>
  bool Post(F&& work) {
    auto queued = std::make_unique<detail::PostedWork<std::decay_t<F>>>(std::forward<F>(work));
    if (!queue_->Post(queued.get())) return false;
    static_cast<void>(queued.release());  // owned by the queue until it has run
    return true;
  }

  // Runs queued work on the calling thread, which becomes the dispatcher's
  // thread, until Stop() is called and the queue is empty.
  void Run();
  void Stop() { queue_->Stop(); }

  bool HasThreadAccess() const noexcept { return queue_->HasThreadAccess(); }

  // The dispatcher of the calling thread, or null.
  static Dispatcher* Current() noexcept;

 private:
  friend std::shared_ptr<detail::DispatcherQueue> detail::CurrentQueue() noexcept;
  std::shared_ptr<detail::DispatcherQueue> queue_;
};

// The calling thread's id, safe to read inside a coroutine: the C library
// declares pthread_self() const, so a compiler may reuse its value across a
// suspension point after which the coroutine runs on another thread.
std::thread::id CurrentThreadId() noexcept;

// A dispatcher with a thread of its own, stopped and joined on destruction
// after it has run everything posted to it.
class DispatcherThread {
 public:
  DispatcherThread();
  ~DispatcherThread();
  Dispatcher& Get() noexcept { return dispatcher_; }
  std::thread::id Id() const noexcept { return thread_.get_id(); }

 private:
  Dispatcher dispatcher_;
  std::thread thread_;
};

}  // namespace Windows::Foundation
