#pragma once
// The composable application class of React Native for Windows: the base of
// an application whose user interface is a React Native bundle. It owns the
// host with its instance settings and package providers, and its launch
// handling leaves a Frame as the window's content.

#include <memory>
#include <mutex>
#include <string_view>

#include "platform/foundation/String.h"
#include "platform/react/host/ReactNativeHost.h"
#include "platform/xaml/Application.h"

namespace Microsoft::ReactNative {

class ReactApplication : public Windows::UI::Xaml::Application {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Microsoft.ReactNative.ReactApplication";

  // Also the base part of a composed application: activates the platform class.
  ReactApplication();

  std::shared_ptr<ReactInstanceSettings> InstanceSettings() const;
  void InstanceSettings(std::shared_ptr<ReactInstanceSettings> value);
  // The host's list, handed over empty.
  std::shared_ptr<PackageProviderList> PackageProviders() const;
  std::shared_ptr<ReactNativeHost> Host() const;

  // Forwarded to the instance settings.
  bool UseDeveloperSupport() const;
  void UseDeveloperSupport(bool value);
  Windows::Foundation::String JavaScriptMainModuleName() const;
  void JavaScriptMainModuleName(Windows::Foundation::String value);
  Windows::Foundation::String JavaScriptBundleFile() const;
  void JavaScriptBundleFile(Windows::Foundation::String value);

 protected:
  void OnLaunched(Windows::ApplicationModel::Activation::LaunchActivatedEventArgs const& args) override;

 private:
  std::shared_ptr<ReactNativeHost> host_ = std::make_shared<ReactNativeHost>();
};

}  // namespace Microsoft::ReactNative
