#include "app/ReactPackageProvider.h"

#include <atomic>
#include <memory>

#include "modules/utils/NativeUtilsRegistration.h"
#include "modules/vpn/RNIpSecVpnRegistration.h"

namespace quorvel {

using Microsoft::ReactNative::IReactPackageBuilder;
using Microsoft::ReactNative::ReactModuleProvider;

namespace {

using Slot = std::atomic<std::shared_ptr<ReactModuleProvider const>>;

Slot vpnProvider;
Slot utilsProvider;

// Takes the slot's provider, building and publishing one when it is empty.
// Two threads that find it empty both build one and the later store stays:
// the providers are interchangeable.
ReactModuleProvider const& Take(Slot& slot, std::shared_ptr<ReactModuleProvider const>& held,
                                Windows::Foundation::IInspectable (*body)(Microsoft::ReactNative::IReactModuleBuilder&)) {
  held = slot.load();
  if (!held) {
    held = std::make_shared<ReactModuleProvider const>(body);
    // NOTE: a full fence, so that a thread that finds the slot filled sees
    // the provider complete.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    slot.store(held);
  }
  return *held;
}

}  // namespace

void ReactPackageProvider::CreatePackage(IReactPackageBuilder& packageBuilder) {
  CreatePackageImplementation(packageBuilder);
}

void ReactPackageProvider::CreatePackageImplementation(IReactPackageBuilder& packageBuilder) {
  CreateModules(packageBuilder);
}

void ReactPackageProvider::CreateModules(IReactPackageBuilder& packageBuilder) {
  std::shared_ptr<ReactModuleProvider const> held;
  packageBuilder.AddModule(u"RNIpSecVpn", Take(vpnProvider, held, &RNIpSecVpnProvider));
  packageBuilder.AddModule(u"NativeUtils", Take(utilsProvider, held, &NativeUtilsProvider));
}

}  // namespace quorvel
