#pragma once
// How a test decides what a stand-in service answers, call by call.
//
// Each operation of a service has one Script. A call takes the oldest queued
// reply (Then), else asks the hook (OnCall) at the moment of the call, on the
// calling thread and with no lock held, so the hook may itself call into the
// platform or the module; without either it gets the service's own answer.
// A reply is a value, an error (the operation ends with it), a raised error
// (the call fails before it hands back an operation), or a pending operation
// that the test completes later from whatever thread it likes: through the
// script's held calls (Hold) or handed to a function at the moment of the
// call (Later).
//
// Completing with a value lets the service apply what that value means (a
// connect answered Ok marks the profile connected) before the waiter resumes;
// the waiter then resumes on the completing thread, inside Complete.
//
// For example, with `vpn` the process's VpnService:
//   vpn.AddProfile.Then(VpnManagementErrorStatus::Other);         // refuse the next submission
//   vpn.Connect.OnCall([&](VpnCall const& call) -> Reply<VpnManagementErrorStatus> {
//     if (call.number == 3) host.Call(u"disconnect", JSValue::Array({}));  // "during attempt 3"
//     return VpnManagementErrorStatus::ServerConnection;
//   });
//   vpn.Connect.Always(Reply<VpnManagementErrorStatus>::Hold());  // then, from any thread:
//   vpn.Connect.TakeHeld().Complete(VpnManagementErrorStatus::Ok);
//   launcher.LaunchUri.Always(Reply<bool>::Later([&](Pending<bool> p) {
//     pool.Post([p]() mutable { p.Complete(); });
//   }));

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/foundation/HResultError.h"
#include "platform/foundation/IAsyncOperation.h"

namespace StandIn {

// Gives the value an operation completes with, after applying its effect on
// the service's state: the chosen value, or the service's own for nullopt.
template <class T>
using Settle = std::function<T(std::optional<T>)>;

// A pending call, completed once by the test; copies share the call.
template <class T>
class Pending {
 public:
  Pending(Windows::Foundation::AsyncOperationSource<T> source, Settle<T> settle)
      : state_(std::make_shared<State>(std::move(source), std::move(settle))) {}

  // Each answers false when the call was already completed.
  bool Complete() { return Finish(std::nullopt); }
  bool Complete(T value) { return Finish(std::optional<T>(std::move(value))); }
  bool Fail(std::int32_t code, Windows::Foundation::String message) {
    if (!Claim()) return false;
    return state_->source.Fail(Windows::Foundation::HResultError(code, std::move(message)));
  }

 private:
  struct State {
    State(Windows::Foundation::AsyncOperationSource<T> s, Settle<T> f) : source(std::move(s)), settle(std::move(f)) {}
    Windows::Foundation::AsyncOperationSource<T> source;
    Settle<T> settle;
    std::atomic<bool> claimed{false};
  };

  bool Claim() noexcept { return !state_->claimed.exchange(true, std::memory_order_acq_rel); }
  bool Finish(std::optional<T> value) {
    if (!Claim()) return false;
    return state_->source.Complete(state_->settle(std::move(value)));
  }

  std::shared_ptr<State> state_;
};

template <class T>
class Reply {
 public:
  enum class Kind { Default, Value, Error, Raise, Hold, Later };

  Reply() = default;  // the service's own answer
  Reply(T value) : kind_(Kind::Value), value_(std::move(value)) {}

  static Reply Default() { return Reply(); }
  static Reply Error(std::int32_t code, Windows::Foundation::String message) {
    return Reply(Kind::Error, code, std::move(message));
  }
  static Reply Raise(std::int32_t code, Windows::Foundation::String message) {
    return Reply(Kind::Raise, code, std::move(message));
  }
  static Reply Hold() {
    Reply reply;
    reply.kind_ = Kind::Hold;
    return reply;
  }
  static Reply Later(std::function<void(Pending<T>)> release) {
    Reply reply;
    reply.kind_ = Kind::Later;
    reply.release_ = std::move(release);
    return reply;
  }

  Kind GetKind() const noexcept { return kind_; }
  std::optional<T> const& Value() const noexcept { return value_; }
  Windows::Foundation::HResultError MakeError() const { return Windows::Foundation::HResultError(code_, message_); }
  std::function<void(Pending<T>)> const& Release() const noexcept { return release_; }

 private:
  Reply(Kind kind, std::int32_t code, Windows::Foundation::String message)
      : kind_(kind), code_(code), message_(std::move(message)) {}

  Kind kind_ = Kind::Default;
  std::optional<T> value_;
  std::int32_t code_ = 0;
  Windows::Foundation::String message_;
  std::function<void(Pending<T>)> release_;
};

template <class T, class Call>
class Script {
 public:
  using Hook = std::function<Reply<T>(Call const&)>;

  // Queues the reply of the next call that finds the queue empty before it.
  void Then(Reply<T> reply) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(reply));
  }
  // Replaces the hook; an empty hook leaves the answer to the service.
  void OnCall(Hook hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
  }
  void Always(Reply<T> reply) {
    OnCall([reply](Call const&) { return reply; });
  }

  // The oldest call answered Hold, waiting up to `timeout` for one to arrive.
  Pending<T> TakeHeld(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, timeout, [&] { return !held_.empty(); }))
      throw std::runtime_error("no held call arrived in time");
    Pending<T> pending = std::move(held_.front());
    held_.pop_front();
    return pending;
  }
  std::size_t HeldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
  }

  void Reset() {
    std::lock_guard lock(mutex_);
    queue_.clear();
    hook_ = nullptr;
    held_.clear();
  }

  // Service side: the operation that answers `call`.
  Windows::Foundation::IAsyncOperation<T> Answer(Call const& call, Settle<T> settle) {
    using Operation = Windows::Foundation::IAsyncOperation<T>;
    Reply<T> reply = Choose(call);
    switch (reply.GetKind()) {
      case Reply<T>::Kind::Raise: throw reply.MakeError();
      case Reply<T>::Kind::Error: return Operation::FromError(std::make_exception_ptr(reply.MakeError()));
      case Reply<T>::Kind::Hold:
      case Reply<T>::Kind::Later: {
        Windows::Foundation::AsyncOperationSource<T> source;
        Pending<T> pending(source, std::move(settle));
        if (reply.GetKind() == Reply<T>::Kind::Later) {
          reply.Release()(pending);
        } else {
          {
            std::lock_guard lock(mutex_);
            held_.push_back(pending);
          }
          arrived_.notify_all();
        }
        return source.Operation();
      }
      default: return Operation::FromResult(settle(reply.Value()));
    }
  }

  // Service side, for a property or constructor, which answers at once:
  // either error kind is raised, and a pending reply is a fault of the test.
  T AnswerNow(Call const& call, Settle<T> settle) {
    Reply<T> reply = Choose(call);
    switch (reply.GetKind()) {
      case Reply<T>::Kind::Raise:
      case Reply<T>::Kind::Error: throw reply.MakeError();
      case Reply<T>::Kind::Hold:
      case Reply<T>::Kind::Later: throw std::logic_error("this call answers at once and cannot be held");
      default: return settle(reply.Value());
    }
  }

 private:
  Reply<T> Choose(Call const& call) {
    Hook hook;
    {
      std::lock_guard lock(mutex_);
      if (!queue_.empty()) {
        Reply<T> reply = std::move(queue_.front());
        queue_.pop_front();
        return reply;
      }
      hook = hook_;
    }
    return hook ? hook(call) : Reply<T>();
  }

  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Reply<T>> queue_;
  Hook hook_;
  std::deque<Pending<T>> held_;
};

}  // namespace StandIn
