#pragma once
// The record of a stand-in service's calls, in order, each numbered among the
// calls of its kind and traced as it is recorded, so that the trace keeps the
// record's order; safe to use from any thread. A service keeps one and hands
// tests a read-only view of it; the service's Reset clears it.
//
// A call record is a struct with a `kind` (an enumeration) and a `number`,
// which Record fills in, followed by whatever the call passed.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/standin/Trace.h"

namespace StandIn {

template <class Call>
class CallLog {
 public:
  using Kind = decltype(Call::kind);
  using Tracer = void (*)(std::string);

  // Numbers the call, 1 for the first of its kind since Clear, keeps it and
  // traces `traced` through `trace`; answers the call as kept.
  Call Record(Call call, std::string traced, Tracer trace = &Trace::Record) {
    {
      std::lock_guard lock(mutex_);
      call.number = ++counts_[call.kind];
      calls_.push_back(call);
      // Traced under the lock, so that the trace and the record agree on the order.
      trace(std::move(traced));
    }
    called_.notify_all();
    return call;
  }

  std::vector<Call> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<Call> Calls(Kind kind) const {
    std::lock_guard lock(mutex_);
    std::vector<Call> found;
    for (Call const& call : calls_)
      if (call.kind == kind) found.push_back(call);
    return found;
  }
  // The kinds of the calls, in order.
  std::vector<Kind> Kinds() const {
    std::lock_guard lock(mutex_);
    std::vector<Kind> kinds;
    kinds.reserve(calls_.size());
    for (Call const& call : calls_) kinds.push_back(call.kind);
    return kinds;
  }
  // The number of calls of every kind.
  std::size_t Size() const {
    std::lock_guard lock(mutex_);
    return calls_.size();
  }
  int Count(Kind kind) const {
    std::lock_guard lock(mutex_);
    auto found = counts_.find(kind);
    return found == counts_.end() ? 0 : found->second;
  }
  // Waits up to `timeout` for the call numbered `number` of `kind`; answers whether it arrived.
  bool WaitFor(Kind kind, int number, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const {
    std::unique_lock lock(mutex_);
    return called_.wait_for(lock, timeout, [&] {
      auto found = counts_.find(kind);
      return found != counts_.end() && found->second >= number;
    });
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    counts_.clear();
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable called_;
  std::vector<Call> calls_;
  std::map<Kind, int> counts_;
};

}  // namespace StandIn
