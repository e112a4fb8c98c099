#pragma once
// A call by name on a running React instance, as JavaScript makes it, with
// a promise that records its settlement.

#include <memory>
#include <string_view>

#include "platform/react/JSValue.h"
#include "platform/react/host/ReactInstance.h"
#include "tests/support/PromiseCall.h"

namespace quorvel::testing {

// Returns once the method's delegate has returned, as the instance does.
inline std::shared_ptr<PromiseCall> CallMethod(Microsoft::ReactNative::ReactInstance& instance,
                                               std::u16string_view moduleName, std::u16string_view methodName,
                                               Microsoft::ReactNative::JSValue const& arguments) {
  auto call = std::make_shared<PromiseCall>();
  instance.CallMethod(moduleName, methodName, arguments, call->Settlement());
  return call;
}

}  // namespace quorvel::testing
