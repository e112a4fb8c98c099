#pragma once
// The React host's module builder: it keeps what a module provider registers
// and calls a registered promise method the way JavaScript does, with an
// argument list in and a promise out.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/react/ReactModule.h"

namespace Microsoft::ReactNative {

// The JavaScript side of one promise: what settled it, with which argument
// list, how often and on which thread.
class PromiseCall {
 public:
  bool WaitSettled(std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
  bool IsSettled() const;
  int Settlements() const;
  bool IsResolved() const;
  bool IsRejected() const;
  // The argument list that resolve or reject received, and its one element.
  JSValue Arguments() const;
  JSValue Value() const;
  std::thread::id SettledOn() const;

 private:
  friend class ReactModuleBuilder;
  void Settle(bool resolved, JSValue arguments);

  mutable std::mutex mutex_;
  mutable std::condition_variable settled_;
  int settlements_ = 0;
  bool resolved_ = false;
  JSValue arguments_;
  std::thread::id thread_;
};

class ReactModuleBuilder final : public IReactModuleBuilder {
 public:
  struct Method {
    Windows::Foundation::String name;
    MethodReturnType returnType;
    MethodDelegate delegate;
  };

  void AddInitializer(InitializerDelegate) override { ++otherRegistrations_; }
  void AddConstantProvider(ConstantProviderDelegate) override { ++otherRegistrations_; }
  void AddMethod(Windows::Foundation::String const& name, MethodReturnType returnType, MethodDelegate method) override {
    methods_.push_back({name, returnType, std::move(method)});
  }
  void AddSyncMethod(Windows::Foundation::String const&, SyncMethodDelegate) override { ++otherRegistrations_; }

  std::vector<Method> const& Methods() const noexcept { return methods_; }
  // Registrations other than AddMethod: initializers, constants, sync methods.
  int OtherRegistrations() const noexcept { return otherRegistrations_; }

  // Calls a registered method; fails with E_INVALIDARG for an unknown name.
  std::shared_ptr<PromiseCall> Call(std::u16string_view name, JSValue const& arguments) const;

 private:
  std::vector<Method> methods_;
  int otherRegistrations_ = 0;
};

}  // namespace Microsoft::ReactNative
