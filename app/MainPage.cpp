#include "app/MainPage.h"

#include "app/App.h"
#include "platform/foundation/Uri.h"
#include "platform/xaml/Application.h"

namespace quorvel {

using Windows::Foundation::As;
using Windows::Foundation::IInspectable;

MainPage::MainPage() {
  InitializeComponent();
  auto host = As<App>(Windows::UI::Xaml::Application::Current())->Host();
  reactRootView->ReactNativeHost(host);
}

void MainPage::InitializeComponent() {
  if (_contentLoaded) return;
  _contentLoaded = true;
  // Called from the constructor, when nothing owns the page yet: the loader
  // gets a reference that owns nothing, for the length of the call.
  IInspectable self(IInspectable{}, static_cast<Windows::Foundation::Object*>(this));
  Windows::UI::Xaml::Application::LoadComponent(self,
                                                std::make_shared<Windows::Foundation::Uri>(u"ms-appx:///MainPage.xaml"),
                                                Windows::UI::Xaml::ComponentResourceLocation::Application);
}

void MainPage::Connect(std::int32_t connectionId, IInspectable const& target) {
  if (connectionId == 2) reactRootView = As<Microsoft::ReactNative::ReactRootView>(target);
  _contentLoaded = true;
}

std::shared_ptr<Windows::UI::Xaml::Markup::IComponentConnector> MainPage::GetBindingConnector(std::int32_t,
                                                                                              IInspectable const&) {
  return nullptr;
}

}  // namespace quorvel
