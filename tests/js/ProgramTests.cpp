// The program with a bundle in its package: the test bundle runs to its end
// with every check passed (and its broken variant is seen to fail), a bundle
// that cannot run is a traced load error, and in every case the program keeps
// running until its window is closed, then ends with the engine reaped.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "app/Program.h"
#include "platform/react/host/ReactApplication.h"
#include "platform/react/js/JSInstance.h"
#include "platform/runtime/Activation.h"
#include "platform/runtime/Package.h"
#include "platform/xaml/XamlApplicationModel.h"
#include "tests/js/FixturePlatform.h"

using namespace Microsoft::ReactNative;
using namespace js_test;
using testing::Contains;
using testing::HasSubstr;

namespace {

// A package with the application's markup, into which a test puts the file
// of the bundle "index.windows" (or none), over the scripted platform.
class ProgramWithBundle : public testing::Test {
 protected:
  ProgramWithBundle() {
    ScriptPlatform();
    StandIn::XamlApplicationModel::Instance().Reset();
    Windows::Foundation::ActivationCatalog::Instance().Reset();
    std::filesystem::create_directories(package_);
    for (char const* markup : {"MainPage.xaml", "App.xaml"})
      std::filesystem::copy_file(std::filesystem::path(QUORVEL_APP_SOURCE_DIR) / markup, package_ / markup,
                                 std::filesystem::copy_options::overwrite_existing);
    Windows::ApplicationModel::PackageFolder::Set(package_);
  }
  ~ProgramWithBundle() override {
    Windows::ApplicationModel::PackageFolder::Reset();
    StandIn::XamlApplicationModel::Instance().Reset();
    ResetPlatform();
    std::filesystem::remove_all(package_);
  }

  void Bundle(std::string const& source) { std::ofstream(package_ / "index.windows.bundle") << source; }
  void BundleFrom(std::filesystem::path const& file) {
    std::filesystem::copy_file(file, package_ / "index.windows.bundle",
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Starts the program, waits for its window, lets `whileRunning` look at
  // the running engine (null without one), then closes the window and waits
  // for Program::Main to return. Answers the engine, stopped.
  std::shared_ptr<JSInstance> RunProgram(std::function<void(JSInstance*)> const& whileRunning = {}) {
    auto& model = StandIn::XamlApplicationModel::Instance();
    model.Reset();  // no activation left from an earlier run
    std::thread program([] { quorvel::Program::Main({}); });
    std::shared_ptr<JSInstance> engine;
    if (model.WaitForActivations(1)) {
      auto app = std::dynamic_pointer_cast<ReactApplication>(model.Current());
      if (app && app->Host()->Instance()) engine = app->Host()->Instance()->JavaScript();
      if (whileRunning) whileRunning(engine.get());
    } else {
      ADD_FAILURE() << "the window was not activated";
    }
    EXPECT_TRUE(model.CloseWindow());
    program.join();
    EXPECT_FALSE(model.IsRunning());
    if (engine) {
      // No status: the engine never started.
      std::optional<int> status = engine->ExitStatus();
      EXPECT_TRUE(!status || (WIFEXITED(*status) && WEXITSTATUS(*status) == 0)) << "the engine did not end on its own";
    }
    return engine;
  }

  // What the test bundle's root component finished with.
  static JSValue Finished(JSInstance* engine) {
    if (!engine) {
      ADD_FAILURE() << "no JavaScript engine runs";
      return {};
    }
    std::optional<JSReport> finished = engine->WaitFor(JSReport::Kind::Finished);
    if (!finished) {
      ADD_FAILURE() << "the bundle did not finish";
      return {};
    }
    EXPECT_EQ(finished->component, u"quorvel");
    return finished->value;
  }

  std::filesystem::path package_ =
      std::filesystem::path(testing::TempDir()) / ("quorvel-package-" + std::to_string(::getpid()) + "-" +
                                                   testing::UnitTest::GetInstance()->current_test_info()->name());
};

}  // namespace

TEST_F(ProgramWithBundle, TheTestBundleRunsToItsEndWithEveryCheckPassed) {
  BundleFrom(QUORVEL_FIXTURE_BUNDLE);
  JSValue result;
  std::shared_ptr<JSInstance> engine = RunProgram([&](JSInstance* running) { result = Finished(running); });
  ASSERT_TRUE(engine && engine->ExitStatus());
  ExpectAllChecksPassed(result);
  ExpectPlatformReached();
  auto trace = StandIn::Trace::Lines();
  EXPECT_THAT(trace,
              Contains("react: bundle \"index.windows\" loaded from " + (package_ / "index.windows.bundle").string()));
  EXPECT_THAT(trace, Contains("react: render component \"quorvel\" into its root view"));
  EXPECT_THAT(trace, Contains("react: component \"quorvel\" finished"));
}

TEST_F(ProgramWithBundle, ABrokenExpectationInTheTestBundleFailsTheTest) {
  BundleFrom(QUORVEL_BROKEN_FIXTURE_BUNDLE);
  JSValue result;
  RunProgram([&](JSInstance* engine) { result = Finished(engine); });
  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter intercept(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    ExpectAllChecksPassed(result);
  }
  ASSERT_EQ(failures.size(), 2);  // the check, and the bundle's verdict
  EXPECT_THAT(failures.GetTestPartResult(0).message(), HasSubstr("getPing answers the figure"));
  EXPECT_THAT(failures.GetTestPartResult(1).message(), HasSubstr("passed"));
}

TEST_F(ProgramWithBundle, ABundleThatCannotRunIsATracedLoadError) {
  struct Case {
    char const* name;
    char const* source;  // nullptr: no bundle in the package
    char const* trace;
  } const cases[] = {
      {"missing", nullptr, "react: bundle \"index.windows\" failed to load: no index.windows.bundle in the package"},
      {"syntax error", "AppRegistry.registerComponent('quorvel', () => () => {;",
       "react: bundle \"index.windows\" failed to load: The bundle "},
      {"unregistered", "AppRegistry.registerComponent('other', () => () => null);",
       "react: bundle \"index.windows\" failed to load: The bundle has not registered the component \"quorvel\""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(package_ / "index.windows.bundle");
    if (c.source) Bundle(c.source);
    StandIn::Trace::Reset();
    std::shared_ptr<JSInstance> engine = RunProgram();
    EXPECT_EQ(engine != nullptr, c.source != nullptr);
    bool traced = false;
    for (std::string const& line : StandIn::Trace::Lines()) traced = traced || line.rfind(c.trace, 0) == 0;
    EXPECT_TRUE(traced) << c.trace;
    EXPECT_THAT(StandIn::Trace::Lines(),
                testing::Not(Contains("react: render component \"quorvel\" into its root view")));
  }
}

TEST_F(ProgramWithBundle, WithoutNodeOnThePathTheBundleIsALoadError) {
  BundleFrom(QUORVEL_FIXTURE_BUNDLE);
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", package_.c_str(), 1);
  std::shared_ptr<JSInstance> engine = RunProgram();
  ::setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(engine);
  EXPECT_THAT(engine->LoadErrors(), testing::ElementsAre(u"The JavaScript engine \"node\" was not found on PATH"));
  EXPECT_THAT(
      StandIn::Trace::Lines(),
      Contains("react: bundle \"index.windows\" failed to load: The JavaScript engine \"node\" was not found on PATH"));
}
