#pragma once
// A module builder for tests of a registration entry: it also counts what a
// provider registers besides promise methods, and calls a method by name with
// a promise that records its settlement.

#include <memory>
#include <string_view>

#include "platform/react/JSValue.h"
#include "platform/react/ReactModuleBuilder.h"
#include "tests/support/PromiseCall.h"

namespace quorvel::testing {

class RecordingModuleBuilder final : public Microsoft::ReactNative::ReactModuleBuilder {
 public:
  void AddInitializer(Microsoft::ReactNative::InitializerDelegate) override { ++otherRegistrations_; }
  void AddConstantProvider(Microsoft::ReactNative::ConstantProviderDelegate) override { ++otherRegistrations_; }
  void AddSyncMethod(Windows::Foundation::String const&, Microsoft::ReactNative::SyncMethodDelegate) override {
    ++otherRegistrations_;
  }

  // Registrations other than AddMethod: initializers, constants, sync methods.
  int OtherRegistrations() const noexcept { return otherRegistrations_; }

  using ReactModuleBuilder::Call;
  // Calls a registered method, as the host does, and answers its promise.
  std::shared_ptr<PromiseCall> Call(std::u16string_view name, Microsoft::ReactNative::JSValue const& arguments) const {
    auto call = std::make_shared<PromiseCall>();
    Call(name, arguments, call->Settlement());
    return call;
  }

 private:
  int otherRegistrations_ = 0;
};

}  // namespace quorvel::testing
