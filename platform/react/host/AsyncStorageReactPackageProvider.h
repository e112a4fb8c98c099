#pragma once
// The AsyncStorage component's package provider, a Windows Runtime class that
// the application activates by name. The stand-in registers the component's
// module name with a module that offers no methods: storage itself is not
// part of this machine's stand-in.

#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/react/host/IReactPackageProvider.h"

namespace ReactNativeAsyncStorage {

class ReactPackageProvider final : public Windows::Foundation::Object,
                                   public Microsoft::ReactNative::IReactPackageProvider {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"ReactNativeAsyncStorage.ReactPackageProvider";

  ReactPackageProvider();
  void CreatePackage(Microsoft::ReactNative::IReactPackageBuilder& packageBuilder) override;
};

}  // namespace ReactNativeAsyncStorage
