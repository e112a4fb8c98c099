/*
 * Passes the application's settings through to its host and gives the window a Frame at launch.
 * The single-setting properties fetch the settings object from host_ on each call and keep no copy
 * here, so reads and writes go to the object that the host answers at that moment.
 */
#include "platform/react/host/ReactApplication.h"

#include "platform/runtime/Activation.h"
#include "platform/runtime/TraceAloud.h"
#include "platform/xaml/Frame.h"
#include "platform/xaml/Window.h"

namespace Microsoft::ReactNative {

using Windows::Foundation::String;
using S = ReactInstanceSettings;

namespace {
// Passed to Store with each setting written through the application's own properties.
constexpr char const* kApplication = "application";
}

ReactApplication::ReactApplication() { Windows::Foundation::ActivateClass<ReactApplication>(); }

std::shared_ptr<ReactInstanceSettings> ReactApplication::InstanceSettings() const { return host_->InstanceSettings(); }

void ReactApplication::InstanceSettings(std::shared_ptr<ReactInstanceSettings> value) {
  host_->InstanceSettings(std::move(value));
}

std::shared_ptr<PackageProviderList> ReactApplication::PackageProviders() const { return host_->PackageProviders(); }

std::shared_ptr<ReactNativeHost> ReactApplication::Host() const { return host_; }

bool ReactApplication::UseDeveloperSupport() const { return InstanceSettings()->UseDeveloperSupport(); }

void ReactApplication::UseDeveloperSupport(bool value) {
  // The pointer to member selects the field to write, so the same call form serves the bool here
  // and the strings below.
  InstanceSettings()->Store(&S::useDeveloperSupport_, value, "UseDeveloperSupport", kApplication);
}

String ReactApplication::JavaScriptMainModuleName() const { return InstanceSettings()->JavaScriptMainModuleName(); }

void ReactApplication::JavaScriptMainModuleName(String value) {
  InstanceSettings()->Store(&S::javaScriptMainModuleName_, std::move(value), "JavaScriptMainModuleName", kApplication);
}

String ReactApplication::JavaScriptBundleFile() const { return InstanceSettings()->JavaScriptBundleFile(); }

void ReactApplication::JavaScriptBundleFile(String value) {
  InstanceSettings()->Store(&S::javaScriptBundleFile_, std::move(value), "JavaScriptBundleFile", kApplication);
}

void ReactApplication::OnLaunched(Windows::ApplicationModel::Activation::LaunchActivatedEventArgs const&) {
  auto window = Windows::UI::Xaml::Window::Current();
  // The cast gives null both for a window without content and for content of another type, so in
  // either case a new Frame takes its place.
  if (std::dynamic_pointer_cast<Windows::UI::Xaml::Controls::Frame>(window->Content())) {
    StandIn::TraceAloud("react: launch handling: the window's content is already a Frame");
    // Returning here keeps the existing Frame, and whatever it shows, when a launch arrives again.
    return;
  }
  window->Content(std::make_shared<Windows::UI::Xaml::Controls::Frame>());
  StandIn::TraceAloud("react: launch handling: a new Frame is the window's content");
}

}  // namespace Microsoft::ReactNative
