#pragma once
// The React host of an application: its instance settings and package
// providers, and the instance it starts from them when the first root view
// is given the host.

#include <memory>
#include <mutex>
#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/react/host/ReactInstance.h"
#include "platform/react/host/ReactInstanceSettings.h"

namespace Microsoft::ReactNative {

class ReactNativeHost : public Windows::Foundation::Object {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Microsoft.ReactNative.ReactNativeHost";

  ReactNativeHost();

  std::shared_ptr<ReactInstanceSettings> InstanceSettings() const;
  void InstanceSettings(std::shared_ptr<ReactInstanceSettings> settings);
  std::shared_ptr<PackageProviderList> PackageProviders() const;

  // The running instance, or null before a root view has been given the host.
  std::shared_ptr<ReactInstance> Instance() const;

  // Called by a root view that is given this host: starts the instance
  // unless it runs, then renders the view's component.
  void Attach(ReactRootView const& rootView);

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<ReactInstanceSettings> settings_ = std::make_shared<ReactInstanceSettings>();
  std::shared_ptr<PackageProviderList> providers_ = std::make_shared<PackageProviderList>();
  std::shared_ptr<ReactInstance> instance_;
};

}  // namespace Microsoft::ReactNative
