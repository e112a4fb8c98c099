#pragma once
// The application object: a React Native for Windows application whose
// constructor configures the React host and its package providers, and which
// answers the XAML framework's type queries through the generated type
// information.

#include <memory>
#include <vector>

#include "app/XamlTypeInfo.h"
#include "platform/react/host/ReactApplication.h"
#include "platform/xaml/IXamlMetadataProvider.h"

namespace quorvel {

class App final : public Microsoft::ReactNative::ReactApplication,
                  public Windows::UI::Xaml::Markup::IXamlMetadataProvider {
 public:
  App();

  void InitializeComponent();

  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> GetXamlType(
      Windows::UI::Xaml::Interop::TypeName const& type) override;
  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> GetXamlType(
      Windows::Foundation::String const& fullName) override;
  std::vector<Windows::UI::Xaml::Markup::XmlnsDefinition> GetXmlnsDefinitions() override;

 protected:
  void OnLaunched(Windows::ApplicationModel::Activation::LaunchActivatedEventArgs const& e) override;

 private:
  // Created on the first type query, then kept.
  XamlTypeInfo::XamlMetaDataProvider& AppProvider();

  bool _contentLoaded = false;
  std::shared_ptr<XamlTypeInfo::XamlMetaDataProvider> _appProvider;
};

}  // namespace quorvel
