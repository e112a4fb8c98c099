/*
 * Navigates by asking the current application, as metadata provider, for the named type, then
 * activating it and keeping the instance as content.
 */
#include "platform/xaml/Frame.h"

#include "platform/runtime/Activation.h"
#include "platform/runtime/TraceAloud.h"
#include "platform/xaml/Application.h"
#include "platform/xaml/IXamlMetadataProvider.h"

namespace Windows::UI::Xaml::Controls {

using Windows::Foundation::As;
using Windows::Foundation::HResultError;

Frame::Frame() { Windows::Foundation::ActivateClass<Frame>(); }

bool Frame::Navigate(Interop::TypeName const& sourcePageType) {
  std::string name = sourcePageType.Name.ToUtf8();
  StandIn::TraceAloud("xaml: navigate to " + name);
  auto provider = As<Markup::IXamlMetadataProvider>(Application::Current());
  // Also reached when the application exists but does not implement the provider interface.
  if (!provider) throw HResultError(Windows::Foundation::HResult::IllegalMethodCall, u"No current application");
  auto type = provider->GetXamlType(sourcePageType);
  if (!type || !type->IsConstructible()) {
    StandIn::TraceAloud("xaml: navigation failed: no page type " + name);
    return false;
  }
  // Assigned only after activation returns, so a page constructor that throws leaves the previous
  // content in place.
  content_ = type->ActivateInstance();
  StandIn::TraceAloud("xaml: navigated to " + name);
  return true;
}

}  // namespace Windows::UI::Xaml::Controls
