#pragma once
// WinUI 2's resources, which the application markup uses as its resources.

#include <string_view>

#include "platform/xaml/UIElement.h"

namespace Microsoft::UI::Xaml::Controls {

class XamlControlsResources : public Windows::UI::Xaml::ResourceDictionary {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Microsoft.UI.Xaml.Controls.XamlControlsResources";
  XamlControlsResources();
};

}  // namespace Microsoft::UI::Xaml::Controls
