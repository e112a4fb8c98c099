#pragma once
// The React host's module builder: it keeps the methods that a module
// provider adds, in order, and is the one road by which a registered method
// is called by name: an argument list in, a settlement out.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/react/JSValue.h"
#include "platform/react/ReactModule.h"

namespace Microsoft::ReactNative {

// Receives what resolve or reject received: which of them ran, and the
// argument list it was given.
using MethodSettlement = std::function<void(bool resolved, JSValue arguments)>;

class ReactModuleBuilder : public IReactModuleBuilder {
 public:
  struct Method {
    Windows::Foundation::String name;
    MethodReturnType returnType;
    MethodDelegate delegate;
  };

  // The stand-in host runs no initializer and offers no constants or
  // synchronous methods: none of the modules it hosts registers one.
  void AddInitializer(InitializerDelegate) override {}
  void AddConstantProvider(ConstantProviderDelegate) override {}
  void AddMethod(Windows::Foundation::String const& name, MethodReturnType returnType, MethodDelegate method) override {
    methods_.push_back({name, returnType, std::move(method)});
  }
  void AddSyncMethod(Windows::Foundation::String const&, SyncMethodDelegate) override {}

  std::vector<Method> const& Methods() const noexcept { return methods_; }
  std::vector<std::u16string> MethodNames() const;

  // Calls the method `name` with `arguments`; `settle` receives what resolve
  // or reject received, from whichever thread settles the promise. A call
  // that cannot be made (an unknown name, a delegate that throws) is
  // rejected with the error record of its failure, as a failed method is:
  // no failure of the call escapes to its caller.
  // The resolve and reject handed to the delegate stay valid as long as the
  // writer handed with them is held.
  void Call(std::u16string_view name, JSValue const& arguments, MethodSettlement settle) const;

 private:
  std::vector<Method> methods_;
};

// The argument list of a rejection with the error record of `error`.
JSValue RejectionArguments(std::exception_ptr error);

}  // namespace Microsoft::ReactNative
