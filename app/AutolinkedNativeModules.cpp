/*
 * Appends the AsyncStorage package provider to the caller's list, behind any already there; App's
 * constructor calls it before adding its own.
 */
#include "app/AutolinkedNativeModules.h"

#include "platform/react/host/AsyncStorageReactPackageProvider.h"

namespace Microsoft::ReactNative::Managed {

void AutolinkedNativeModules::RegisterAutolinkedNativeModulePackages(
    std::shared_ptr<PackageProviderList> const& packageProviders) {
  packageProviders->Append(std::make_shared<ReactNativeAsyncStorage::ReactPackageProvider>());
}

}  // namespace Microsoft::ReactNative::Managed
