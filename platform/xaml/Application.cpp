#include "platform/xaml/Application.h"

#include "platform/runtime/Activation.h"
#include "platform/xaml/MarkupLoader.h"
#include "platform/xaml/XamlApplicationModel.h"

namespace Windows::UI::Xaml {

void Application::Start(ApplicationInitializationCallback const& callback) {
  Windows::Foundation::GetActivationFactory(RuntimeClassName);
  StandIn::XamlApplicationModel::Instance().Run(callback);
}

std::shared_ptr<Application> Application::Current() { return StandIn::XamlApplicationModel::Instance().Current(); }

void Application::LoadComponent(Windows::Foundation::IInspectable const& component,
                                std::shared_ptr<Windows::Foundation::Uri> const& resourceLocator,
                                ComponentResourceLocation) {
  Markup::LoadMarkup(component, resourceLocator->AbsoluteUri());
}

void Application::OnLaunched(Windows::ApplicationModel::Activation::LaunchActivatedEventArgs const&) {}

void Application::OnComposed(Windows::Foundation::IInspectable const& outer) {
  StandIn::XamlApplicationModel::Instance().Adopt(Windows::Foundation::As<Application>(outer));
}

}  // namespace Windows::UI::Xaml
