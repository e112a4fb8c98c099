#pragma once
// The JavaScript side of one promise: what settled it, with which argument
// list, how often and on which thread. Made with std::make_shared: its
// settlement keeps it alive for as long as the call may still settle.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/react/JSValue.h"
#include "platform/react/ReactModuleBuilder.h"

namespace quorvel::testing {

class PromiseCall : public std::enable_shared_from_this<PromiseCall> {
 public:
  // Where the call's resolve or reject reports. Only the first settlement
  // is the promise's; later ones are counted, so that a double settlement shows.
  Microsoft::ReactNative::MethodSettlement Settlement();

  bool WaitSettled(std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
  bool IsSettled() const;
  int Settlements() const;
  bool IsResolved() const;
  bool IsRejected() const;
  // The argument list that resolve or reject received, and its one element.
  Microsoft::ReactNative::JSValue Arguments() const;
  Microsoft::ReactNative::JSValue Value() const;
  std::thread::id SettledOn() const;

 private:
  void Settle(bool resolved, Microsoft::ReactNative::JSValue arguments);

  mutable std::mutex mutex_;
  mutable std::condition_variable settled_;
  int settlements_ = 0;
  bool resolved_ = false;
  Microsoft::ReactNative::JSValue arguments_;
  std::thread::id thread_;
};

}  // namespace quorvel::testing
