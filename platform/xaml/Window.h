#pragma once
// The application's one window: its content and its activation. On this
// machine the window is closed when the process is asked to end.

#include <memory>

#include "platform/xaml/UIElement.h"

namespace StandIn {
class XamlApplicationModel;
}

namespace Windows::UI::Xaml {

class Window : public Windows::Foundation::Object {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Windows.UI.Xaml.Window";

  static std::shared_ptr<Window> Current();

  std::shared_ptr<UIElement> Content() const;
  void Content(std::shared_ptr<UIElement> content);
  void Activate();

 private:
  friend class StandIn::XamlApplicationModel;
  Window() = default;
  std::shared_ptr<UIElement> content_;
};

}  // namespace Windows::UI::Xaml
