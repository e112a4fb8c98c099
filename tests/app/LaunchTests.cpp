// The launch: the seven steps in order, whatever the launch says about
// itself, a refused full-screen request, a second launch, the sizes and the
// windowing mode, and a step that fails.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/MainPage.h"
#include "platform/xaml/Frame.h"

using namespace app_test;
using Windows::ApplicationModel::Activation::LaunchActivatedEventArgs;
using Windows::Foundation::Size;
using Windows::UI::ViewManagement::ApplicationView;
using Windows::UI::ViewManagement::ApplicationViewWindowingMode;

namespace {

// The second text matches both "xaml: navigate to" and "xaml: navigated to", so the start and the
// completion of a navigation both appear in the result.
std::vector<std::string> Steps() {
  return TraceOf({"react: launch handling", "xaml: navigate", "view: ", "xaml: window activated"});
}

// Seven steps give eight lines, because the navigation traces its start and its completion. Only
// the frame's state and the answer to the full-screen request vary between launches; the remaining
// lines are fixed, and so is the order.
std::vector<std::string> StepsOfALaunch(std::string const& frame, std::string const& fullScreen = "granted") {
  return {
      "react: launch handling: " + frame,
      "xaml: navigate to quorvel.MainPage",
      "xaml: navigated to quorvel.MainPage",
      "view: full-screen mode requested: " + fullScreen,
      "view: preferred minimum size 326x626",
      "view: preferred launch size 326x626",
      "view: preferred launch windowing mode PreferredLaunchViewSize (1)",
      "xaml: window activated",
  };
}

const std::string kNewFrame = "a new Frame is the window's content";

class Launch : public WithApp {
 protected:
  // Without arguments this is a plain launch. Anything the launch throws reaches the test, which
  // LaunchMissingClass relies on.
  void Raise(LaunchActivatedEventArgs const& args = {}) { model.RaiseLaunched(*app, args); }
};

}  // namespace

TEST_F(Launch, RunsTheSevenStepsInOrder) {
  Raise();
  EXPECT_EQ(Steps(), StepsOfALaunch(kNewFrame));
  // The cast gives null if the window holds something other than a Frame, so it is asserted before
  // the frame's content is read.
  auto frame =
      std::dynamic_pointer_cast<Windows::UI::Xaml::Controls::Frame>(Windows::UI::Xaml::Window::Current()->Content());
  ASSERT_TRUE(frame);
  EXPECT_TRUE(std::dynamic_pointer_cast<quorvel::MainPage>(frame->Content()));
  EXPECT_EQ(model.Activations(), 1);
}

TEST_F(Launch, HandsThePlatformTheSizesAndTheWindowingMode) {
  Raise();
  auto view = model.View();
  // The minimum size may be unset, and it must be known to be present before it is dereferenced.
  ASSERT_TRUE(view.minSize);
  EXPECT_EQ(*view.minSize, (Size{326, 626}));
  EXPECT_EQ(ApplicationView::GetForCurrentView()->PreferredMinSize(), view.minSize);
  EXPECT_EQ(ApplicationView::PreferredLaunchViewSize(), (Size{326, 626}));
  EXPECT_EQ(ApplicationView::PreferredLaunchWindowingMode(), ApplicationViewWindowingMode::PreferredLaunchViewSize);
  // The numeric value is checked beside the name, so renumbering the enumerators would fail here
  // even though the comparison above still held.
  EXPECT_EQ(static_cast<int>(ApplicationView::PreferredLaunchWindowingMode()), 1);
  EXPECT_EQ(view.fullScreenRequests, 1);
  EXPECT_TRUE(ApplicationView::GetForCurrentView()->IsFullScreenMode());
}

TEST_F(Launch, GoesOnAfterARefusedFullScreenRequest) {
  // The answer has to be set before the launch asks for it. A refusal changes a single trace line,
  // from granted to refused, and the later steps still run.
  model.FullScreen.Then(false);
  Raise();
  EXPECT_EQ(Steps(), StepsOfALaunch(kNewFrame, "refused"));
  EXPECT_FALSE(ApplicationView::GetForCurrentView()->IsFullScreenMode());
}

class LaunchKinds : public Launch, public testing::WithParamInterface<LaunchActivatedEventArgs> {};

TEST_P(LaunchKinds, BehaveAsAPlainLaunch) {
  Raise(GetParam());
  EXPECT_EQ(Steps(), StepsOfALaunch(kNewFrame));
}

INSTANTIATE_TEST_SUITE_P(Args, LaunchKinds,
                         testing::Values(LaunchActivatedEventArgs{u"", false},
                                         LaunchActivatedEventArgs{u"--tile quorvel", false},
                                         LaunchActivatedEventArgs{u"", true}),
                         [](auto const& param) {
                           // Prelaunch is tested first because the prelaunch value also has empty
                           // arguments. Tested the other way round, both it and the first value
                           // would be named Plain, and GoogleTest requires unique names within a
                           // suite.
                           return param.param.PrelaunchActivated    ? std::string("Prelaunch")
                                  : param.param.Arguments.IsEmpty() ? std::string("Plain")
                                                                    : std::string("WithArguments");
                         });

TEST_F(Launch, ASecondLaunchRepeatsEveryStepAndNavigatesAgain) {
  Raise();
  auto window = Windows::UI::Xaml::Window::Current();
  auto frame = std::dynamic_pointer_cast<Windows::UI::Xaml::Controls::Frame>(window->Content());
  // Holding the first page keeps it alive, so the page made by the second launch cannot reuse its
  // address and pass for the same object.
  auto firstPage = frame->Content();
  // Clearing the trace here leaves only the second launch for Steps to report. The activation
  // count is not taken from the trace, so it still reaches 2 at the end.
  StandIn::Trace::Reset();

  Raise(LaunchActivatedEventArgs{u"again", false});
  EXPECT_EQ(Steps(), StepsOfALaunch("the window's content is already a Frame"));
  // The frame is kept and only its content is replaced: the second launch navigates inside the
  // Frame that the first one put into the window.
  EXPECT_EQ(window->Content(), frame);
  EXPECT_NE(frame->Content(), firstPage);
  EXPECT_TRUE(std::dynamic_pointer_cast<quorvel::MainPage>(frame->Content()));
  EXPECT_EQ(model.Activations(), 2);
}

// One case of LaunchMissingClass: the name becomes the test's suffix, and the class is the one
// withdrawn before the launch.
struct LaunchStep {
  char const* name;
  std::u16string_view className;
  bool navigated;  // whether the steps before the failing one reached the navigation
};

class LaunchMissingClass : public Launch, public testing::WithParamInterface<LaunchStep> {};

TEST_P(LaunchMissingClass, EndsTheLaunchAtThatStepBeforeTheWindowIsActivated) {
  // The class has to be withdrawn before Raise, since the launch activates it on the way. Each
  // case then fails at the first step that needs its class.
  Windows::Foundation::ActivationCatalog::Instance().Withdraw(GetParam().className);
  try {
    Raise();
    // FAIL records the failure and returns from the test, so the checks after the catch run only
    // when the launch threw.
    FAIL() << "the launch went through";
  } catch (Windows::Foundation::HResultError const& error) {
    EXPECT_EQ(error.Code(), Windows::Foundation::HResult::ClassNotRegistered);
  }
  // For Window, Frame and Page the line must be absent; for ApplicationView it must be present,
  // because the view is first needed after the navigation.
  EXPECT_EQ(Traced("xaml: navigated to quorvel.MainPage"), GetParam().navigated);
  EXPECT_TRUE(TraceOf({"view: "}).empty());
  EXPECT_EQ(model.Activations(), 0);
}

// Page counts as not navigated although the navigation is what needs it: MainPage cannot be
// constructed without that class, so the navigation never completes.
INSTANTIATE_TEST_SUITE_P(Steps, LaunchMissingClass,
                         testing::Values(LaunchStep{"Window", u"Windows.UI.Xaml.Window", false},
                                         LaunchStep{"Frame", u"Windows.UI.Xaml.Controls.Frame", false},
                                         LaunchStep{"Page", u"Windows.UI.Xaml.Controls.Page", false},
                                         LaunchStep{"ApplicationView", u"Windows.UI.ViewManagement.ApplicationView",
                                                    true}),
                         [](auto const& param) { return std::string(param.param.name); });
