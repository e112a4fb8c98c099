/*
 * Records how a promise was settled, and by which thread, so that a test can wait for it and
 * inspect it. The delegate from Settlement feeds Settle, which stores the outcome under the mutex
 * and wakes the waiters. The readers take the same mutex, so they may run on other threads.
 */
#include "tests/support/PromiseCall.h"

namespace quorvel::testing {

using Microsoft::ReactNative::JSValue;
using Microsoft::ReactNative::JSValueType;

Microsoft::ReactNative::MethodSettlement PromiseCall::Settlement() {
  // The delegate shares ownership, so the record outlives a late settlement. shared_from_this
  // needs the object to be held by a shared_ptr already.
  return
      [call = shared_from_this()](bool resolved, JSValue arguments) { call->Settle(resolved, std::move(arguments)); };
}

bool PromiseCall::WaitSettled(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return settled_.wait_for(lock, timeout, [&] { return settlements_ > 0; });
}

bool PromiseCall::IsSettled() const { return Settlements() > 0; }

int PromiseCall::Settlements() const {
  std::lock_guard lock(mutex_);
  return settlements_;
}

bool PromiseCall::IsResolved() const {
  std::lock_guard lock(mutex_);
  return settlements_ > 0 && resolved_;
}

bool PromiseCall::IsRejected() const {
  std::lock_guard lock(mutex_);
  return settlements_ > 0 && !resolved_;
}

JSValue PromiseCall::Arguments() const {
  std::lock_guard lock(mutex_);
  return arguments_;
}

JSValue PromiseCall::Value() const {
  JSValue arguments = Arguments();
  // Null stands for both an empty list and arguments that are not an array.
  if (arguments.Type() != JSValueType::Array || arguments.AsArray().empty()) return JSValue();
  return arguments.AsArray().front();
}

std::thread::id PromiseCall::SettledOn() const {
  std::lock_guard lock(mutex_);
  return thread_;
}

void PromiseCall::Settle(bool resolved, JSValue arguments) {
  {
    std::lock_guard lock(mutex_);
    // The first settlement wins; later ones only raise the count, which lets a test detect a
    // double settlement.
    if (settlements_++ == 0) {
      resolved_ = resolved;
      arguments_ = std::move(arguments);
      thread_ = std::this_thread::get_id();
    }
  }
  settled_.notify_all();
}

}  // namespace quorvel::testing
