#pragma once
// The controls that the page markup builds on: a page is a user control with
// one content element; a grid is a panel with a list of children.

#include <memory>
#include <string_view>

#include "platform/runtime/IVector.h"
#include "platform/xaml/UIElement.h"

namespace Windows::UI::Xaml::Controls {

class UserControl : public UIElement {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Windows.UI.Xaml.Controls.UserControl";
  std::shared_ptr<UIElement> Content() const { return content_; }
  void Content(std::shared_ptr<UIElement> content) { content_ = std::move(content); }

 private:
  std::shared_ptr<UIElement> content_;
};

// Composable: constructing a page, or an object derived from one, activates
// the platform class.
class Page : public UserControl {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Windows.UI.Xaml.Controls.Page";
  Page();
};

class Panel : public UIElement {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Windows.UI.Xaml.Controls.Panel";
  using ElementList = Windows::Foundation::Collections::IVector<std::shared_ptr<UIElement>>;
  std::shared_ptr<ElementList> const& Children() const noexcept { return children_; }

 private:
  std::shared_ptr<ElementList> children_ = std::make_shared<ElementList>();
};

class Grid : public Panel {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Windows.UI.Xaml.Controls.Grid";
};

}  // namespace Windows::UI::Xaml::Controls
