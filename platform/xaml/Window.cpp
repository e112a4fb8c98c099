#include "platform/xaml/Window.h"

#include "platform/runtime/Activation.h"
#include "platform/runtime/TraceAloud.h"
#include "platform/xaml/XamlApplicationModel.h"

namespace Windows::UI::Xaml {

namespace {
// One mutex guards content_ for every Window, separate from the model's own.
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

void Window::Activate() {
  auto& model = StandIn::XamlApplicationModel::Instance();
  model.OnActivated();
  // Nothing more is traced until the process is asked to end, which would look like a hang without this line.
  if (model.IsRunning() && model.Activations() == 1)
    StandIn::TraceAloud("xaml: running until SIGINT (Ctrl-C) or SIGTERM ends it");
}

}  // namespace Windows::UI::Xaml
