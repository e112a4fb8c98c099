#pragma once
// The stand-in for the platform's XAML application model: one per process,
// reset by tests. It holds the application object, the one window and what
// its view was asked for, runs the UI thread's dispatcher inside
// Application::Start, raises launches, and closes the window when the
// process is asked to end (SIGINT, SIGTERM) or a test asks it to.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/foundation/Dispatcher.h"
#include "platform/standin/Script.h"
#include "platform/xaml/Application.h"
#include "platform/xaml/ApplicationView.h"
#include "platform/xaml/Window.h"

namespace StandIn {

struct FullScreenRequest {
  int number = 0;  // 1 for the first request since Reset
};

class XamlApplicationModel {
 public:
  static XamlApplicationModel& Instance();

  // No application, a fresh window, nothing asked of the view, the launch
  // size and windowing mode back to the platform's defaults, no script.
  void Reset();

  // The launch that the next Application::Start raises.
  void SetFirstLaunch(Windows::ApplicationModel::Activation::LaunchActivatedEventArgs args);
  // Raises a further launch on the running application's UI thread; false
  // when no application runs.
  bool Launch(Windows::ApplicationModel::Activation::LaunchActivatedEventArgs args);
  // Raises a launch of `application` on the calling thread, as the platform
  // does on its UI thread.
  void RaiseLaunched(Windows::UI::Xaml::Application& application,
                     Windows::ApplicationModel::Activation::LaunchActivatedEventArgs const& args);
  // Closes the running application's window, as its user would; false when
  // no application runs or its window is already closing.
  bool CloseWindow();

  int Activations() const;
  // Waits until the window has been activated `count` times since Reset;
  // false on timeout, or when the application ends first.
  bool WaitForActivations(int count, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
  bool IsRunning() const;

  // The platform's answer to a full-screen request; its own is true.
  Script<bool, FullScreenRequest> FullScreen;

  // Called by the platform classes.
  void Adopt(std::shared_ptr<Windows::UI::Xaml::Application> application);
  std::shared_ptr<Windows::UI::Xaml::Application> Current() const;
  std::shared_ptr<Windows::UI::Xaml::Window> CurrentWindow();
  std::shared_ptr<Windows::UI::ViewManagement::ApplicationView> CurrentView();
  void OnActivated();
  void Run(Windows::UI::Xaml::ApplicationInitializationCallback const& callback);

  struct ViewState {
    bool fullScreen = false;
    int fullScreenRequests = 0;
    std::optional<Windows::Foundation::Size> minSize;
    Windows::Foundation::Size launchSize{};
    Windows::UI::ViewManagement::ApplicationViewWindowingMode launchMode =
        Windows::UI::ViewManagement::ApplicationViewWindowingMode::Auto;
  };
  ViewState View() const;
  template <class F>
  auto UpdateView(F&& update) {
    std::lock_guard lock(mutex_);
    return update(view_);
  }

 private:
  XamlApplicationModel() = default;
  // Runs platform work that calls into the application: an error that
  // escapes it ends the application.
  void Guarded(std::function<void()> const& work);
  void Stop();

  mutable std::mutex mutex_;
  mutable std::condition_variable activated_;
  std::shared_ptr<Windows::UI::Xaml::Application> application_;
  std::shared_ptr<Windows::UI::Xaml::Window> window_;
  std::shared_ptr<Windows::UI::ViewManagement::ApplicationView> viewObject_;
  ViewState view_;
  int activations_ = 0;
  bool ended_ = false;    // a run has ended since Reset
  bool closing_ = false;  // the running application's window is closing
  Windows::ApplicationModel::Activation::LaunchActivatedEventArgs firstLaunch_;
  Windows::Foundation::Dispatcher* ui_ = nullptr;
  std::exception_ptr failure_;
};

}  // namespace StandIn
