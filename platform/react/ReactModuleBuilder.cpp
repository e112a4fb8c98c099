/*
 * Runs a registered method against an in-memory argument tree and records how its promise settles.
 * Call hands the delegate two callbacks that end in PromiseCall::Settle, on whichever thread
 * invokes them; the getters read the outcome under the same mutex.
 */
#include "platform/react/ReactModuleBuilder.h"

#include "platform/foundation/HResultError.h"

namespace Microsoft::ReactNative {

namespace HResult = Windows::Foundation::HResult;
using Windows::Foundation::HResultError;

bool PromiseCall::WaitSettled(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate covers a settlement that came before the wait, as well as spurious wake-ups;
  // false means the time ran out.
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
  // While the promise is pending, both IsResolved and IsRejected answer false.
  return settlements_ > 0 && !resolved_;
}

JSValue PromiseCall::Arguments() const {
  std::lock_guard lock(mutex_);
  return arguments_;
}

JSValue PromiseCall::Value() const {
  // Arguments takes the lock itself and returns a copy, so this method must not hold mutex_ here.
  JSValue arguments = Arguments();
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
    // Only the first settlement is the promise's; later ones are counted so
    // that a double settlement shows.
    if (settlements_++ == 0) {
      resolved_ = resolved;
      arguments_ = std::move(arguments);
      thread_ = std::this_thread::get_id();
    }
  }
  settled_.notify_all();
}

std::shared_ptr<PromiseCall> ReactModuleBuilder::Call(std::u16string_view name, JSValue const& arguments) const {
  for (Method const& method : methods_) {
    if (method.name.View() != name) continue;
    auto call = std::make_shared<PromiseCall>();
    auto writer = std::make_shared<JSValueTreeWriter>();
    // The callbacks share ownership of the call and the writer, so both outlive this method when
    // the promise settles later.
    MethodResultCallback resolve = [call, writer](IJSValueWriter&) { call->Settle(true, writer->Value()); };
    MethodResultCallback reject = [call, writer](IJSValueWriter&) { call->Settle(false, writer->Value()); };
    // The reader ends with this call: a delegate has to read its arguments before it returns.
    JSValueTreeReader reader(arguments);
    method.delegate(reader, writer, resolve, reject);
    return call;
  }
  throw HResultError(HResult::InvalidArg, u"No such method");
}

}  // namespace Microsoft::ReactNative
