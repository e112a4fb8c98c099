#pragma once
// How the engine's calls reach the methods that a module registered on the
// host's module builder: the argument list in, the settlement out.

#include <string>
#include <string_view>
#include <vector>

#include "platform/react/ReactModuleBuilder.h"
#include "platform/react/js/JSInstance.h"

namespace Microsoft::ReactNative {

// The names of the module's methods, in the order they were added.
std::vector<std::u16string> MethodNames(ReactModuleBuilder const& builder);

// Calls the method `name` with `arguments`; `settle` receives what resolve or
// reject received, from whichever thread settles the promise. Fails with
// E_INVALIDARG for an unknown name.
void CallMethod(ReactModuleBuilder const& builder, std::u16string_view name, JSValue const& arguments,
                JSSettlement settle);

}  // namespace Microsoft::ReactNative
