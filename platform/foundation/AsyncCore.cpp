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
  if (waiter->dispatcher && waiter->dispatcher->Post([handle] { handle.resume(); })) return std::noop_coroutine();
  return handle;
}

}  // namespace Windows::Foundation::detail
