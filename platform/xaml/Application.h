#pragma once
// The XAML application: Start runs the UI thread's dispatcher on the calling
// thread until the window is closed; the application object, once composed,
// is the current one, and the platform raises its launches.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/Uri.h"
#include "platform/runtime/Make.h"
#include "platform/xaml/LaunchActivatedEventArgs.h"
#include "platform/xaml/UIElement.h"

namespace StandIn {
class XamlApplicationModel;
}

namespace Windows::UI::Xaml {

struct ApplicationInitializationCallbackParams {};
using ApplicationInitializationCallback = std::function<void(ApplicationInitializationCallbackParams const&)>;

enum class ComponentResourceLocation : std::int32_t { Application = 0, Nested = 1 };

class Application : public DependencyObject, public Windows::Foundation::IComposable {
 public:
  static constexpr std::u16string_view RuntimeClassName = u"Windows.UI.Xaml.Application";

  // Runs the application on the calling thread, which becomes its UI thread:
  // calls `callback` there, raises the launch, and returns once the window
  // has been closed. An error that leaves the callback or a launch handler
  // ends the application and leaves Start with that error.
  static void Start(ApplicationInitializationCallback const& callback);

  // The application object, held by the platform; null before one exists.
  static std::shared_ptr<Application> Current();

  // Reads markup from the package into `component`: builds its elements and
  // hands the named ones to the component's IComponentConnector.
  static void LoadComponent(
      Windows::Foundation::IInspectable const& component,
      std::shared_ptr<Windows::Foundation::Uri> const& resourceLocator,
      ComponentResourceLocation componentResourceLocation = ComponentResourceLocation::Application);

 protected:
  Application() = default;
  virtual void OnLaunched(Windows::ApplicationModel::Activation::LaunchActivatedEventArgs const& args);

 private:
  friend class StandIn::XamlApplicationModel;
  void OnComposed(Windows::Foundation::IInspectable const& outer) override;
};

}  // namespace Windows::UI::Xaml
