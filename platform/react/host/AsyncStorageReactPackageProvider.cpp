/*
 * Registers a single module whose provider ignores the module builder it is given and answers a
 * new plain Object on each call, so no method is added.
 */
#include "platform/react/host/AsyncStorageReactPackageProvider.h"

#include <memory>

#include "platform/runtime/Activation.h"

namespace ReactNativeAsyncStorage {

ReactPackageProvider::ReactPackageProvider() { Windows::Foundation::ActivateClass<ReactPackageProvider>(); }

void ReactPackageProvider::CreatePackage(Microsoft::ReactNative::IReactPackageBuilder& packageBuilder) {
  packageBuilder.AddModule(u"RNCAsyncStorage", [](Microsoft::ReactNative::IReactModuleBuilder&) {
    return std::make_shared<Windows::Foundation::Object>();
  });
}

}  // namespace ReactNativeAsyncStorage
