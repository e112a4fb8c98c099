/*
 * Holds the settings and package providers of the host and creates its instance from them at the
 * first Attach. Later calls reuse that instance, so a settings object assigned afterwards does not
 * reach it.
 */
#include "platform/react/host/ReactNativeHost.h"

namespace Microsoft::ReactNative {

ReactNativeHost::ReactNativeHost() = default;

std::shared_ptr<ReactInstanceSettings> ReactNativeHost::InstanceSettings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void ReactNativeHost::InstanceSettings(std::shared_ptr<ReactInstanceSettings> settings) {
  std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

std::shared_ptr<PackageProviderList> ReactNativeHost::PackageProviders() const {
  std::lock_guard lock(mutex_);
  return providers_;
}

std::shared_ptr<ReactInstance> ReactNativeHost::Instance() const {
  std::lock_guard lock(mutex_);
  return instance_;
}

void ReactNativeHost::Attach(ReactRootView const& rootView) {
  std::shared_ptr<ReactInstance> instance;
  {
    std::lock_guard lock(mutex_);
    // Tested and created under one lock, so that root views attached at the same time share one
    // instance.
    if (!instance_) instance_ = std::make_shared<ReactInstance>(settings_, providers_);
    instance = instance_;
  }
  instance->Render(rootView);
}

}  // namespace Microsoft::ReactNative
