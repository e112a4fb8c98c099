#pragma once
// The record of a stand-in service's calls, in order, each numbered among the
// calls of its kind and traced as it is recorded, so that the trace keeps the
// record's order; safe to use from any thread.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/standin/Trace.h"

namespace StandIn {

template <class Kind>
class CallLog {
 public:
  // Records and traces a call; answers its number, 1 for the first of its kind since Clear.
  int Record(Kind kind, std::string const& traced) {
    std::lock_guard lock(mutex_);
    calls_.push_back(kind);
    Trace::Record(traced);
    return ++counts_[kind];
  }
  std::vector<Kind> Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    counts_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Kind> calls_;
  std::map<Kind, int> counts_;
};

}  // namespace StandIn
