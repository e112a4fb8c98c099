#pragma once
// The platform's asynchronous operation: completes once, at once or later from
// any thread, with a value or an error. A stand-in service makes one with an
// AsyncOperationSource and completes it when it decides to.

#include <atomic>
#include <memory>
#include <utility>

#include "platform/foundation/AsyncCore.h"

namespace Windows::Foundation {

template <class T>
class IAsyncOperation {
 public:
  IAsyncOperation() = default;

  bool IsCompleted() const noexcept { return core_ && core_->IsDone(); }

  // The result of a completed operation: its value, or its error rethrown.
  T GetResults() const { return core_->Result(); }

  // The operation object outlives the wait (it is a local or a temporary of
  // the co_await expression), so the awaiter needs no reference of its own.
  auto operator co_await() const noexcept { return detail::CompletionAwaiter<T>(*core_); }

  // An operation that is complete before it is handed out.
  static IAsyncOperation FromResult(T value);
  static IAsyncOperation FromError(std::exception_ptr error);

 private:
  template <class>
  friend class AsyncOperationSource;

  using Core = detail::Completion<T>;

  explicit IAsyncOperation(std::shared_ptr<Core> core) noexcept : core_(std::move(core)) {}

  std::shared_ptr<Core> core_;
};

// The completing side of one operation. Only the first completion counts;
// later ones are ignored and answer false.
template <class T>
class AsyncOperationSource {
 public:
  AsyncOperationSource() : state_(std::make_shared<State>()) {}

  IAsyncOperation<T> Operation() const { return IAsyncOperation<T>(std::shared_ptr<Core>(state_, &state_->core)); }

  template <class U>
  bool Complete(U&& value) {
    if (!Claim()) return false;
    state_->core.SetValue(std::forward<U>(value));
    Finish();
    return true;
  }
  bool Fail(std::exception_ptr error) {
    if (!Claim()) return false;
    state_->core.SetError(std::move(error));
    Finish();
    return true;
  }
  template <class E>
  bool Fail(E error) {
    return Fail(std::make_exception_ptr(std::move(error)));
  }

 private:
  using Core = detail::Completion<T>;
  struct State {
    Core core;
    std::atomic<bool> claimed{false};
  };

  bool Claim() noexcept { return !state_->claimed.exchange(true, std::memory_order_acq_rel); }
  void Finish() noexcept {
    if (detail::Waiter* waiter = state_->core.Publish()) detail::Resume(waiter);
  }

  std::shared_ptr<State> state_;
};

template <class T>
IAsyncOperation<T> IAsyncOperation<T>::FromResult(T value) {
  AsyncOperationSource<T> source;
  source.Complete(std::move(value));
  return source.Operation();
}

template <class T>
IAsyncOperation<T> IAsyncOperation<T>::FromError(std::exception_ptr error) {
  AsyncOperationSource<T> source;
  source.Fail(std::move(error));
  return source.Operation();
}

}  // namespace Windows::Foundation
