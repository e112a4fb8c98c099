#pragma once
// How the engine's calls reach the methods that a module registered on the
// host's module builder: the argument list in, the settlement out.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/react/ReactModuleBuilder.h"
#include "platform/react/js/JSInstance.h"

namespace Microsoft::ReactNative {

// The names of the module's methods, in the order they were added.
std::vector<std::u16string> MethodNames(ReactModuleBuilder const& builder);

// Calls the method `name` with `arguments`; `settle` receives what resolve or
// reject received, from whichever thread settles the promise. A call that
// cannot be made (an unknown name, a delegate that throws) is rejected with
// the error record of its failure, as a failed method is.
void CallMethod(ReactModuleBuilder const& builder, std::u16string_view name, JSValue const& arguments,
                JSSettlement settle);

// The argument list of a rejection with the error record of `error`.
JSValue RejectionArguments(std::exception_ptr error);

}  // namespace Microsoft::ReactNative
