#include "platform/xaml/Window.h"

#include "platform/runtime/Activation.h"
#include "platform/xaml/XamlApplicationModel.h"

namespace Windows::UI::Xaml {

namespace {
std::mutex contentMutex;
}

std::shared_ptr<Window> Window::Current() {
  Windows::Foundation::GetActivationFactory<Window>();
  return StandIn::XamlApplicationModel::Instance().CurrentWindow();
}

std::shared_ptr<UIElement> Window::Content() const {
  std::lock_guard lock(contentMutex);
  return content_;
}

void Window::Content(std::shared_ptr<UIElement> content) {
  std::lock_guard lock(contentMutex);
  content_ = std::move(content);
}

void Window::Activate() { StandIn::XamlApplicationModel::Instance().OnActivated(); }

}  // namespace Windows::UI::Xaml
