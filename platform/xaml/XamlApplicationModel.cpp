/*
 * Keeps the process-wide state of the XAML application and runs its UI thread. Run publishes a
 * dispatcher from its own stack through ui_, posts the start callback and first launch to it, and
 * blocks until it stops; Launch and CloseWindow reach the application by posting to that same
 * dispatcher. mutex_ guards the shared state and is released before the callback or OnLaunched
 * runs, since these may call methods that take it. The first error to escape such work stops the
 * dispatcher and is rethrown by Run.
 */
#include "platform/xaml/XamlApplicationModel.h"

#include "platform/foundation/HResultError.h"
#include "platform/runtime/TraceAloud.h"
#include "platform/xaml/CloseSignals.h"

namespace StandIn {

using Windows::ApplicationModel::Activation::LaunchActivatedEventArgs;
using Windows::Foundation::HResultError;
using Windows::UI::Xaml::Application;

XamlApplicationModel& XamlApplicationModel::Instance() {
  static XamlApplicationModel model;
  return model;
}

void XamlApplicationModel::Reset() {
  // Declared outside the locked block, so that this reference to the application is dropped after
  // the mutex is free and its destructor may call back into the model without deadlock.
  std::shared_ptr<Application> released;
  {
    std::lock_guard lock(mutex_);
    released = std::move(application_);
    window_.reset();
    viewObject_.reset();
    view_ = ViewState{};
    activations_ = 0;
    ended_ = false;
    firstLaunch_ = LaunchActivatedEventArgs{};
  }
  FullScreen.Reset();
}

void XamlApplicationModel::SetFirstLaunch(LaunchActivatedEventArgs args) {
  std::lock_guard lock(mutex_);
  firstLaunch_ = std::move(args);
}

bool XamlApplicationModel::Launch(LaunchActivatedEventArgs args) {
  std::lock_guard lock(mutex_);
  if (!ui_) return false;
  // Posting under the lock keeps the dispatcher alive: Run must take the same mutex to clear ui_
  // before its dispatcher goes out of scope.
  return ui_->Post([this, args = std::move(args)] {
    Guarded([&] {
      if (auto application = Current()) RaiseLaunched(*application, args);
    });
  });
}

void XamlApplicationModel::RaiseLaunched(Application& application, LaunchActivatedEventArgs const& args) {
  TraceAloud("xaml: launched (arguments \"" + args.Arguments.ToUtf8() + "\", prelaunch " +
             (args.PrelaunchActivated ? "true" : "false") + ")");
  application.OnLaunched(args);
}

bool XamlApplicationModel::CloseWindow() {
  std::lock_guard lock(mutex_);
  if (!ui_ || closing_) return false;
  // Set at the request and not when the posted work runs, so a second call in between returns
  // false.
  closing_ = true;
  return ui_->Post([this] {
    TraceAloud("xaml: window closed");
    Stop();
  });
}

int XamlApplicationModel::Activations() const {
  std::lock_guard lock(mutex_);
  return activations_;
}

bool XamlApplicationModel::WaitForActivations(int count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // ended_ wakes waiters when a run finishes, but the result rests on the count alone: waiting for
  // 2 with one activation at the end of the run gives false.
  activated_.wait_for(lock, timeout, [&] { return activations_ >= count || ended_; });
  return activations_ >= count;
}

bool XamlApplicationModel::IsRunning() const {
  std::lock_guard lock(mutex_);
  return ui_ != nullptr;
}

void XamlApplicationModel::Adopt(std::shared_ptr<Application> application) {
  std::lock_guard lock(mutex_);
  application_ = std::move(application);
}

std::shared_ptr<Application> XamlApplicationModel::Current() const {
  std::lock_guard lock(mutex_);
  return application_;
}

std::shared_ptr<Windows::UI::Xaml::Window> XamlApplicationModel::CurrentWindow() {
  std::lock_guard lock(mutex_);
  // The constructor is private; this class may call it as a friend, but make_shared could not.
  if (!window_) window_.reset(new Windows::UI::Xaml::Window());
  return window_;
}

std::shared_ptr<Windows::UI::ViewManagement::ApplicationView> XamlApplicationModel::CurrentView() {
  std::lock_guard lock(mutex_);
  if (!viewObject_) viewObject_ = std::make_shared<Windows::UI::ViewManagement::ApplicationView>();
  return viewObject_;
}

void XamlApplicationModel::OnActivated() {
  {
    std::lock_guard lock(mutex_);
    ++activations_;
  }
  activated_.notify_all();
  TraceAloud("xaml: window activated");
}

XamlApplicationModel::ViewState XamlApplicationModel::View() const {
  std::lock_guard lock(mutex_);
  return view_;
}

void XamlApplicationModel::Guarded(std::function<void()> const& work) {
  try {
    work();
  } catch (...) {
    HResultError error = HResultError::From(std::current_exception());
    TraceAloud("xaml: unhandled error " + std::to_string(error.Code()) + ": " + error.Message().ToUtf8());
    {
      std::lock_guard lock(mutex_);
      // The first error is kept; one from work that still runs after it is only traced.
      if (!failure_) failure_ = std::current_exception();
    }
    Stop();
  }
}

void XamlApplicationModel::Stop() {
  std::lock_guard lock(mutex_);
  // Outside a run ui_ is null and there is nothing to stop.
  if (ui_) ui_->Stop();
}

void XamlApplicationModel::Run(Windows::UI::Xaml::ApplicationInitializationCallback const& callback) {
  Windows::Foundation::Dispatcher ui;
  LaunchActivatedEventArgs first;
  {
    std::lock_guard lock(mutex_);
    if (ui_) throw HResultError(Windows::Foundation::HResult::IllegalMethodCall, u"The application already runs");
    ui_ = &ui;
    closing_ = false;
    failure_ = nullptr;
    // Copied under the lock, so a SetFirstLaunch during the run affects only a later one.
    first = firstLaunch_;
  }
  TraceAloud("xaml: start application");
  {
    // Scoped to the dispatcher's run, so this object is destroyed while the dispatcher its handler
    // posts to still exists.
    CloseSignals signals([this](int signal) {
      TraceAloud("xaml: close requested (signal " + std::to_string(signal) + ")");
      CloseWindow();
    });
    // Capturing by reference works because callback and first outlive the blocking ui.Run() call
    // below.
    ui.Post([&] {
      Guarded([&] {
        callback(Windows::UI::Xaml::ApplicationInitializationCallbackParams{});
        auto application = Current();
        if (!application)
          throw HResultError(Windows::Foundation::HResult::IllegalMethodCall, u"No application object was created");
        RaiseLaunched(*application, first);
      });
    });
    ui.Run();
  }
  std::exception_ptr failure;
  std::shared_ptr<Application> released;
  std::shared_ptr<Windows::UI::Xaml::Window> window;
  {
    std::lock_guard lock(mutex_);
    ui_ = nullptr;
    ended_ = true;
    failure = std::exchange(failure_, nullptr);
    // Moved out under the lock but released after it, so the destructors may use the model.
    released = std::move(application_);
    window = std::move(window_);
    viewObject_.reset();
  }
  activated_.notify_all();
  // The application goes on the UI thread, after its dispatcher has stopped.
  released.reset();
  window.reset();
  TraceAloud("xaml: application ended");
  // Rethrown last, when the state is cleared and waiters are woken, so a failed run does not block
  // the next one.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace StandIn
