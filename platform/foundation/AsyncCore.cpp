#include "platform/foundation/AsyncCore.h"

namespace Windows::Foundation::detail {

std::coroutine_handle<> ResumeTarget(Waiter* waiter) noexcept {
  if (waiter->callback) {
    waiter->callback(waiter);
    return std::noop_coroutine();
  }
  std::coroutine_handle<> handle = waiter->handle;
  // A stopped dispatcher runs nothing more: the coroutine then goes on here
  // rather than never.
  // Taken out of the waiter: once posted, the coroutine may resume and its
  // awaiter (the waiter) be gone before Post returns.
  if (std::shared_ptr<DispatcherQueue> queue = std::move(waiter->dispatcher)) {
    std::function<void()> work = [handle] { handle.resume(); };
    if (queue->Post(work)) return std::noop_coroutine();
  }
  return handle;
}

}  // namespace Windows::Foundation::detail
