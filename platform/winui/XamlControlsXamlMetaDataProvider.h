#pragma once
// WinUI 2's XAML metadata provider: it answers the type queries for WinUI 2's
// own controls. The stand-in knows the names of a few of them, none of which
// the application itself describes.

#include <string_view>

#include "platform/foundation/Object.h"
#include "platform/xaml/IXamlMetadataProvider.h"

namespace Microsoft::UI::Xaml::XamlTypeInfo {

class XamlControlsXamlMetaDataProvider final : public Windows::Foundation::Object,
                                               public Windows::UI::Xaml::Markup::IXamlMetadataProvider {
 public:
  static constexpr std::u16string_view RuntimeClassName =
      u"Microsoft.UI.Xaml.XamlTypeInfo.XamlControlsXamlMetaDataProvider";

  XamlControlsXamlMetaDataProvider();

  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> GetXamlType(
      Windows::UI::Xaml::Interop::TypeName const& type) override;
  std::shared_ptr<Windows::UI::Xaml::Markup::IXamlType> GetXamlType(
      Windows::Foundation::String const& fullName) override;
  std::vector<Windows::UI::Xaml::Markup::XmlnsDefinition> GetXmlnsDefinitions() override;
};

}  // namespace Microsoft::UI::Xaml::XamlTypeInfo
