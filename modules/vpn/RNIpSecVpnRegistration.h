#pragma once
// The registration entry of the native module "RNIpSecVpn": the module
// provider that the package provider registers under that name.

#include "platform/foundation/Object.h"
#include "platform/react/ReactModule.h"

namespace quorvel {

// Creates a new module object and binds "connect", "disconnect", "remove" and
// "getStatus" to it as promise methods, in that order; returns the object.
Windows::Foundation::IInspectable RNIpSecVpnProvider(Microsoft::ReactNative::IReactModuleBuilder& moduleBuilder);

}  // namespace quorvel
