#pragma once
// The registration entry of the "NativeUtils" module: the body of its module
// provider, which creates a module object and binds the module's four
// promise methods to it.

#include "platform/foundation/Object.h"
#include "platform/react/ReactModule.h"

namespace quorvel {

Windows::Foundation::IInspectable NativeUtilsProvider(Microsoft::ReactNative::IReactModuleBuilder& moduleBuilder);

}  // namespace quorvel
