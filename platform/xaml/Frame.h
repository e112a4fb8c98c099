#pragma once
// A frame shows one page at a time; it navigates by page type, creating the
// page through the current application's XAML metadata provider.

#include <memory>
#include <string_view>

#include "platform/xaml/TypeName.h"
#include "platform/xaml/UIElement.h"

namespace Windows::UI::Xaml::Controls {

class Frame : public UIElement {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Windows.UI.Xaml.Controls.Frame";
  Frame();

  // Creates a new page of that type and shows it; false for a type that the
  // application's metadata does not know or cannot create. An error of the
  // page's construction leaves the navigation with that error.
  bool Navigate(Interop::TypeName const& sourcePageType);

  Windows::Foundation::IInspectable Content() const { return content_; }

 private:
  Windows::Foundation::IInspectable content_;
};

}  // namespace Windows::UI::Xaml::Controls
