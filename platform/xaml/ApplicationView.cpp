/*
 * Answers view requests by reading and writing the single ViewState that the process-wide
 * application model keeps; the view object has no fields of its own. Every change goes through
 * UpdateView, which runs the lambda under the model's non-recursive mutex, so a lambda must not
 * call UpdateView again. The static launch properties first ask for the class's activation
 * factory, so a lookup that throws leaves the stored state untouched. Setters trace after the
 * update, once the lock is released.
 */
#include "platform/xaml/ApplicationView.h"

#include <cstdio>
#include <string>

#include "platform/runtime/Activation.h"
#include "platform/runtime/TraceAloud.h"
#include "platform/xaml/XamlApplicationModel.h"

namespace Windows::UI::ViewManagement {

using Model = StandIn::XamlApplicationModel;
using Windows::Foundation::Size;

namespace {

// %g keeps six significant digits and drops trailing zeros: 800 by 600.5 gives "800x600.5".
std::string Describe(Size size) {
  char text[64];
  std::snprintf(text, sizeof text, "%gx%g", static_cast<double>(size.Width), static_cast<double>(size.Height));
  return text;
}

char const* Describe(ApplicationViewWindowingMode mode) {
  switch (mode) {
    case ApplicationViewWindowingMode::Auto: return "Auto (0)";
    case ApplicationViewWindowingMode::PreferredLaunchViewSize: return "PreferredLaunchViewSize (1)";
    case ApplicationViewWindowingMode::FullScreen: return "FullScreen (2)";
    case ApplicationViewWindowingMode::CompactOverlay: return "CompactOverlay (3)";
    case ApplicationViewWindowingMode::Maximized: return "Maximized (4)";
  }
  // Reached by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}

}  // namespace

std::shared_ptr<ApplicationView> ApplicationView::GetForCurrentView() {
  Windows::Foundation::GetActivationFactory<ApplicationView>();
  return Model::Instance().CurrentView();
}

// Counts the request, asks the FullScreen script and records the outcome in separate steps, so the
// model's mutex is not held while the script answers.
bool ApplicationView::TryEnterFullScreenMode() {
  auto& model = Model::Instance();
  int number = model.UpdateView([](Model::ViewState& view) { return ++view.fullScreenRequests; });
  // An empty answer counts as granted; only an explicit false refuses.
  bool granted = model.FullScreen.AnswerNow(StandIn::FullScreenRequest{number},
                                            [](std::optional<bool> answer) { return answer.value_or(true); });
  // The OR keeps a mode already entered: a refused second request returns false, yet
  // IsFullScreenMode stays true.
  model.UpdateView([granted](Model::ViewState& view) { view.fullScreen = view.fullScreen || granted; });
  StandIn::TraceAloud(std::string("view: full-screen mode requested: ") + (granted ? "granted" : "refused"));
  return granted;
}

bool ApplicationView::IsFullScreenMode() const { return Model::Instance().View().fullScreen; }

void ApplicationView::SetPreferredMinSize(Size minSize) {
  Model::Instance().UpdateView([minSize](Model::ViewState& view) { view.minSize = minSize; });
  StandIn::TraceAloud("view: preferred minimum size " + Describe(minSize));
}

std::optional<Size> ApplicationView::PreferredMinSize() const { return Model::Instance().View().minSize; }

Size ApplicationView::PreferredLaunchViewSize() {
  Windows::Foundation::GetActivationFactory<ApplicationView>();
  return Model::Instance().View().launchSize;
}

void ApplicationView::PreferredLaunchViewSize(Size value) {
  Windows::Foundation::GetActivationFactory<ApplicationView>();
  Model::Instance().UpdateView([value](Model::ViewState& view) { view.launchSize = value; });
  StandIn::TraceAloud("view: preferred launch size " + Describe(value));
}

ApplicationViewWindowingMode ApplicationView::PreferredLaunchWindowingMode() {
  Windows::Foundation::GetActivationFactory<ApplicationView>();
  return Model::Instance().View().launchMode;
}

void ApplicationView::PreferredLaunchWindowingMode(ApplicationViewWindowingMode value) {
  Windows::Foundation::GetActivationFactory<ApplicationView>();
  Model::Instance().UpdateView([value](Model::ViewState& view) { view.launchMode = value; });
  StandIn::TraceAloud(std::string("view: preferred launch windowing mode ") + Describe(value));
}

}  // namespace Windows::UI::ViewManagement
