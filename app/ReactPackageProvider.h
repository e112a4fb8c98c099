#pragma once
// The application's package provider: registers "RNIpSecVpn" and
// "NativeUtils" with the React host. Their module providers are created once
// per process and shared by every call, on every ReactPackageProvider.

#include "platform/foundation/Object.h"
#include "platform/react/host/IReactPackageProvider.h"

namespace quorvel {

class ReactPackageProvider final : public Windows::Foundation::Object,
                                   public Microsoft::ReactNative::IReactPackageProvider {
 public:
  void CreatePackage(Microsoft::ReactNative::IReactPackageBuilder& packageBuilder) override;

  static void CreateModules(Microsoft::ReactNative::IReactPackageBuilder& packageBuilder);

 private:
  void CreatePackageImplementation(Microsoft::ReactNative::IReactPackageBuilder& packageBuilder);
};

}  // namespace quorvel
