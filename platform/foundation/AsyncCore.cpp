#include "platform/foundation/AsyncCore.h"

namespace Windows::Foundation::detail {

namespace {
void ResumeQueued(QueuedWork* work, bool run) noexcept {
  // Dropped unrun, the coroutine stays parked: its dispatcher closed with it queued.
  if (run) static_cast<CoroutineWaiter&>(*work).handle.resume();
}
}  // namespace

std::coroutine_handle<> ResumeTarget(Waiter* waiter) noexcept {
  if (waiter->callback) {
    waiter->callback(waiter);
    return std::noop_coroutine();
  }
  auto* coroutine = &static_cast<CoroutineWaiter&>(*waiter);
  std::coroutine_handle<> handle = coroutine->handle;
  // NOTE: posted even when the completer already runs on that dispatcher's
  // thread: resuming inline would run the coroutine inside the completer's own
  // call (under whatever it holds) and ahead of work queued before it.
  // The queue is taken out of the waiter: once posted, the coroutine may
  // resume and its awaiter (the waiter) be gone before Post returns.
  if (std::shared_ptr<DispatcherQueue> queue = std::move(coroutine->dispatcher)) {
    coroutine->finish = &ResumeQueued;
    if (queue->Post(coroutine)) return std::noop_coroutine();
  }
  // A stopped dispatcher runs nothing more: the coroutine then goes on here
  // rather than never.
  return handle;
}

}  // namespace Windows::Foundation::detail
