#include "app/ReactPackageProvider.h"

#include <atomic>
#include <memory>

#include "modules/utils/NativeUtilsRegistration.h"
#include "modules/vpn/RNIpSecVpnRegistration.h"

namespace quorvel {

using Microsoft::ReactNative::IReactPackageBuilder;
using Microsoft::ReactNative::ReactModuleProvider;

namespace {

using Body = Windows::Foundation::IInspectable (*)(Microsoft::ReactNative::IReactModuleBuilder&);
using Slot = std::atomic<ReactModuleProvider const*>;

// Filled once, then kept for the life of the process.
Slot vpnProvider{nullptr};
Slot utilsProvider{nullptr};

// Takes the slot's provider, building and publishing one when it is empty.
// Two threads that find it empty both build one; the first to publish wins
// and the other drops its own, which nobody else has seen: the providers are
// interchangeable. (Replacing a published provider instead would leave one
// that another thread may still be using, which could then never be freed.)
ReactModuleProvider const& Take(Slot& slot, Body body) {
  ReactModuleProvider const* provider = slot.load(std::memory_order_acquire);
  if (provider) return *provider;
  auto built = std::make_unique<ReactModuleProvider const>(body);
  // NOTE: a full fence between building and publishing, so that a thread
  // that finds the slot filled sees the provider complete.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (slot.compare_exchange_strong(provider, built.get(), std::memory_order_acq_rel, std::memory_order_acquire))
    return *built.release();
  return *provider;
}

}  // namespace

void ReactPackageProvider::CreatePackage(IReactPackageBuilder& packageBuilder) {
  CreatePackageImplementation(packageBuilder);
}

void ReactPackageProvider::CreatePackageImplementation(IReactPackageBuilder& packageBuilder) {
  CreateModules(packageBuilder);
}

void ReactPackageProvider::CreateModules(IReactPackageBuilder& packageBuilder) {
  packageBuilder.AddModule(u"RNIpSecVpn", Take(vpnProvider, &RNIpSecVpnProvider));
  packageBuilder.AddModule(u"NativeUtils", Take(utilsProvider, &NativeUtilsProvider));
}

}  // namespace quorvel
