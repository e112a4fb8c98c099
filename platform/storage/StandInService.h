#pragma once
// What a test can script on a stand-in service that the operating system
// would own: a failure (HRESULT and message) at any of its calls, the state
// behind its answers, and the record of what it was asked, in order. A
// default-constructed state means "behave as this machine does"; Reset
// returns there.

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/HResultError.h"
#include "platform/foundation/String.h"

namespace StandIn {

template <class Call, class State>
class Service {
 public:
  // Records the call, then raises the failure scripted for it, if any. The
  // error is raised here, so that its stack text is that of the platform call.
  void Enter(Call call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    for (Failure const& failure : failures_)
      if (failure.call == call) throw Windows::Foundation::HResultError(failure.code, failure.message);
  }

  // Runs `access` on the state under the service's lock.
  template <class F>
  decltype(auto) With(F&& access) {
    std::lock_guard lock(mutex_);
    return std::forward<F>(access)(state_);
  }

  // Every later `call` fails with this code and message, until Reset.
  void FailAt(Call call, std::int32_t code, Windows::Foundation::String message) {
    std::lock_guard lock(mutex_);
    failures_.push_back({call, code, std::move(message)});
  }

  std::vector<Call> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  void Reset() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    failures_.clear();
    state_ = State{};
  }

 private:
  struct Failure {
    Call call;
    std::int32_t code;
    Windows::Foundation::String message;
  };

  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::vector<Failure> failures_;
  State state_{};
};

}  // namespace StandIn
