/*
 * Sets up the React host while the application object is constructed, shows MainPage at launch,
 * and passes XAML type queries on to one metadata provider. The order matters: MainPage takes its
 * host from the current App, so the bundle, settings and package providers are set in the
 * constructor, before OnLaunched navigates to the page. Both GetXamlType overloads go through
 * AppProvider.
 */
#include "app/App.h"

#include "app/AutolinkedNativeModules.h"
#include "app/MainPage.h"
#include "app/ReactPackageProvider.h"
#include "platform/react/host/ManagedReactPackageProvider.h"
#include "platform/xaml/ApplicationView.h"
#include "platform/xaml/Frame.h"
#include "platform/xaml/Window.h"

namespace quorvel {

using Windows::Foundation::As;
using Windows::Foundation::Size;
using Windows::UI::ViewManagement::ApplicationView;
using Windows::UI::ViewManagement::ApplicationViewWindowingMode;
using Windows::UI::Xaml::Window;

App::App() {
  JavaScriptBundleFile(u"index.windows");
  InstanceSettings()->UseWebDebugger(false);
  InstanceSettings()->UseFastRefresh(false);
  InstanceSettings()->UseDeveloperSupport(false);

  Microsoft::ReactNative::Managed::AutolinkedNativeModules::RegisterAutolinkedNativeModulePackages(PackageProviders());
  PackageProviders()->Append(std::make_shared<Microsoft::ReactNative::Managed::ReactPackageProvider>());
  PackageProviders()->Append(std::make_shared<ReactPackageProvider>());

  InitializeComponent();
}

void App::InitializeComponent() {
  if (!_contentLoaded) _contentLoaded = true;
}

void App::OnLaunched(Windows::ApplicationModel::Activation::LaunchActivatedEventArgs const& e) {
  ReactApplication::OnLaunched(e);

  // No frame is created here: the window's content is read as a Frame right after the base class's
  // launch, which therefore has to come first.
  auto frame = As<Windows::UI::Xaml::Controls::Frame>(Window::Current()->Content());
  frame->Navigate(Windows::UI::Xaml::Interop::TypeNameOf<MainPage>());

  ApplicationView::GetForCurrentView()->TryEnterFullScreenMode();
  ApplicationView::GetForCurrentView()->SetPreferredMinSize(Size{326, 626});
  ApplicationView::PreferredLaunchViewSize(Size{326, 626});
  // The preferred launch size counts only in this windowing mode, so the two are set together.
  ApplicationView::PreferredLaunchWindowingMode(ApplicationViewWindowingMode::PreferredLaunchViewSize);

  Window::Current()->Activate();
}

XamlTypeInfo::XamlMetaDataProvider& App::AppProvider() {
  if (!_appProvider) _appProvider = std::make_shared<XamlTypeInfo::XamlMetaDataProvider>();
  return *_appProvider;
}

std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> App::GetXamlType(
    Windows::UI::Xaml::Interop::TypeName const& type) {
  return AppProvider().GetXamlType(type);
}

std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> App::GetXamlType(Windows::Foundation::String const& fullName) {
  return AppProvider().GetXamlType(fullName);
}

std::vector<Windows::UI::Xaml::Markup::XmlnsDefinition> App::GetXmlnsDefinitions() {
  // Creates the provider if no type query has done so yet; the list itself is empty.
  AppProvider();
  return {};
}

}  // namespace quorvel
