/*
 * Starts XAML with a callback that is built on first use and then kept at namespace scope, so the
 * reference given to Application::Start stays valid for the whole run. The callback does not keep
 * the App that it makes.
 */
#include "app/Program.h"

#include <memory>

#include "app/App.h"
#include "platform/runtime/Make.h"
#include "platform/xaml/Application.h"

namespace quorvel {

using Windows::UI::Xaml::ApplicationInitializationCallback;
using Windows::UI::Xaml::ApplicationInitializationCallbackParams;

namespace {

std::unique_ptr<ApplicationInitializationCallback> initializationCallback;

ApplicationInitializationCallback const& InitializationCallback() {
  if (!initializationCallback)
    initializationCallback = std::make_unique<ApplicationInitializationCallback>(
        [](ApplicationInitializationCallbackParams const&) { Windows::Foundation::make<App>(); });
  return *initializationCallback;
}

}  // namespace

void Program::Main(std::vector<Windows::Foundation::String> const&) {
  Windows::UI::Xaml::Application::Start(InitializationCallback());
}

}  // namespace quorvel
