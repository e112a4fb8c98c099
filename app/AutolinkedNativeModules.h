#pragma once
// The application's autolinking step: the package providers of the native
// components that the application links, here the AsyncStorage component.

#include <memory>

#include "platform/react/host/ReactInstance.h"

namespace Microsoft::ReactNative::Managed {

struct AutolinkedNativeModules {
  static void RegisterAutolinkedNativeModulePackages(std::shared_ptr<PackageProviderList> const& packageProviders);
};

}  // namespace Microsoft::ReactNative::Managed
