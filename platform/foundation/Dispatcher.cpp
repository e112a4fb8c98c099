/*
 * Runs posted work in order on the thread that calls Run. Stop lets Run finish what is queued,
 * while Close refuses new work at once and leaves the remainder for the queue's destructor to drop
 * unrun.
 */
#include "platform/foundation/Dispatcher.h"

namespace Windows::Foundation {
namespace {
thread_local Dispatcher* current = nullptr;
}

namespace detail {

DispatcherQueue::~DispatcherQueue() {
  while (QueuedWork* work = head_) {
    // Read before finish, which may delete the work.
    head_ = work->next;
    work->finish(work, false);
  }
}

bool DispatcherQueue::Post(QueuedWork* work) noexcept {
  work->next = nullptr;
  {
    std::lock_guard lock(mutex_);
    // Tests stopped_, not stopping_: after Stop, work that is still draining may post more, and
    // that runs too.
    if (stopped_) return false;
    (tail_ ? tail_->next : head_) = work;
    tail_ = work;
  }
  wake_.notify_one();
  return true;
}

void DispatcherQueue::Run() {
  {
    std::lock_guard lock(mutex_);
    thread_ = std::this_thread::get_id();
  }
  for (;;) {
    QueuedWork* work;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || head_; });
      // Waking with an empty queue means Stop was called. Setting stopped_ under the same lock
      // leaves no gap in which Post could accept work that Run would never reach.
      if (!head_) {
        stopped_ = true;
        return;
      }
      work = head_;
      head_ = work->next;
      if (!head_) tail_ = nullptr;
    }
    // Called with the mutex released, because the work may post to this same queue.
    work->finish(work, true);
  }
}

void DispatcherQueue::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
}

void DispatcherQueue::Close() {
  std::lock_guard lock(mutex_);
  stopping_ = stopped_ = true;
}

bool DispatcherQueue::HasThreadAccess() const noexcept {
  std::lock_guard lock(mutex_);
  return thread_ == std::this_thread::get_id();
}

// NOTE: kept out of line on purpose. A coroutine that reads a thread-local
// directly may have the variable's address cached across a suspension point,
// and after resuming on another thread it would read the first thread's value.
[[gnu::noinline]] std::shared_ptr<DispatcherQueue> CurrentQueue() noexcept {
  return current ? current->queue_ : nullptr;
}

}  // namespace detail

Dispatcher::Dispatcher() : queue_(std::make_shared<detail::DispatcherQueue>()) {}

Dispatcher::~Dispatcher() { queue_->Close(); }

void Dispatcher::Run() {
  // Kept so that a Run nested inside another dispatcher's work gives the thread back to the outer
  // one.
  Dispatcher* outer = current;
  current = this;
  queue_->Run();
  current = outer;
}

[[gnu::noinline]] Dispatcher* Dispatcher::Current() noexcept { return current; }

[[gnu::noinline]] std::thread::id CurrentThreadId() noexcept { return std::this_thread::get_id(); }

DispatcherThread::DispatcherThread() : thread_([this] { dispatcher_.Run(); }) {}

DispatcherThread::~DispatcherThread() {
  // Must precede the join, since Run returns only once stopping.
  dispatcher_.Stop();
  thread_.join();
}

}  // namespace Windows::Foundation
