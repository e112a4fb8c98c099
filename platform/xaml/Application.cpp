#include "platform/xaml/Application.h"

#include <csignal>

#include "platform/runtime/Activation.h"
#include "platform/xaml/MarkupLoader.h"
#include "platform/xaml/XamlApplicationModel.h"

namespace Windows::UI::Xaml {

void Application::Start(ApplicationInitializationCallback const& callback) {
  // The stand-in traces on stderr, whose reader may go (a log collector
  // restarting, a pipe into head): a write to it then fails with EPIPE and
  // the line is dropped, instead of the signal ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  Windows::Foundation::GetActivationFactory<Application>();
  StandIn::XamlApplicationModel::Instance().Run(callback);
}

std::shared_ptr<Application> Application::Current() { return StandIn::XamlApplicationModel::Instance().Current(); }

// The locator is dereferenced unchecked and must not be null; the resource location has no effect.
void Application::LoadComponent(Windows::Foundation::IInspectable const& component,
                                std::shared_ptr<Windows::Foundation::Uri> const& resourceLocator,
                                ComponentResourceLocation) {
  Markup::LoadMarkup(component, resourceLocator->AbsoluteUri());
}

void Application::OnLaunched(Windows::ApplicationModel::Activation::LaunchActivatedEventArgs const&) {}

// Composition hands over the outermost object, so the model adopts the derived application and its
// OnLaunched override.
void Application::OnComposed(Windows::Foundation::IInspectable const& outer) {
  StandIn::XamlApplicationModel::Instance().Adopt(Windows::Foundation::As<Application>(outer));
}

}  // namespace Windows::UI::Xaml
