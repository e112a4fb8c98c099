// The application object: what its constructor writes into the React host
// and in which order, its three providers, and what a class that the
// package does not provide does at each activation step.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/Program.h"
#include "app/ReactPackageProvider.h"
#include "platform/react/host/AsyncStorageReactPackageProvider.h"
#include "platform/react/host/ManagedReactPackageProvider.h"
#include "platform/xaml/Application.h"

using namespace app_test;
using Windows::Foundation::HResultError;
using Windows::Foundation::HResult::ClassNotRegistered;

namespace {

// Keeps trace order across both prefixes, so comparing the whole vector checks the order of the
// writes and catches extra ones.
std::vector<std::string> SettingsWrites() { return TraceOf({"react: application ", "react: instance settings "}); }

// Listed in the order of writing, because AppMissingClass cuts this list from the end to get what
// a partly run constructor leaves.
std::vector<std::string> const kSettingsWrites{
    "react: application JavaScriptBundleFile = \"index.windows\"",
    "react: instance settings UseWebDebugger = false",
    "react: instance settings UseFastRefresh = false",
    "react: instance settings UseDeveloperSupport = false",
};

}  // namespace

TEST_F(AppTest, ConstructorWritesTheBundleAndTheThreeSwitchesInOrder) {
  auto app = Windows::Foundation::make<quorvel::App>();
  EXPECT_EQ(SettingsWrites(), kSettingsWrites);
  EXPECT_EQ(app->JavaScriptBundleFile(), Windows::Foundation::String(u"index.windows"));
  auto settings = app->InstanceSettings();
  EXPECT_FALSE(settings->UseWebDebugger());
  EXPECT_FALSE(settings->UseFastRefresh());
  EXPECT_FALSE(settings->UseDeveloperSupport());
}

TEST_F(AppTest, MainModuleNameKeepsThePlatformDefault) {
  auto app = Windows::Foundation::make<quorvel::App>();
  Microsoft::ReactNative::ReactInstanceSettings defaults;
  EXPECT_EQ(app->JavaScriptMainModuleName(), defaults.JavaScriptMainModuleName());
  EXPECT_EQ(app->InstanceSettings()->JavaScriptMainModuleName(), defaults.JavaScriptMainModuleName());
  // Equal values alone would not show that the constructor left the name alone; the trace shows
  // that the default was not written again either.
  for (auto const& line : StandIn::Trace::Lines()) EXPECT_EQ(line.find("JavaScriptMainModuleName"), std::string::npos);
}

TEST_F(AppTest, AppendsExactlyTheThreeProvidersInOrder) {
  auto app = Windows::Foundation::make<quorvel::App>();
  auto providers = app->PackageProviders()->Items();
  // An assertion rather than an expectation, since indexing a shorter list below would be
  // undefined behaviour.
  ASSERT_EQ(providers.size(), 3u);
  EXPECT_TRUE(std::dynamic_pointer_cast<ReactNativeAsyncStorage::ReactPackageProvider>(providers[0]));
  EXPECT_TRUE(std::dynamic_pointer_cast<Microsoft::ReactNative::Managed::ReactPackageProvider>(providers[1]));
  EXPECT_TRUE(std::dynamic_pointer_cast<quorvel::ReactPackageProvider>(providers[2]));
}

TEST_F(AppTest, TheApplicationIsTheCurrentOneAndTheFrameworkHoldsIt) {
  // The shared pointer from make dies at the end of this statement, so lock() yields the
  // application only if the framework holds a reference.
  std::weak_ptr<quorvel::App> created = Windows::Foundation::make<quorvel::App>();
  auto current = Windows::UI::Xaml::Application::Current();
  EXPECT_EQ(current, created.lock());
  // Also catches the case where nothing was held: both sides above would be null and compare
  // equal, but the cast of null fails here.
  EXPECT_TRUE(std::dynamic_pointer_cast<Windows::UI::Xaml::Markup::IXamlMetadataProvider>(current));
}

// One case per class withdrawn: its test name, the class, and how far the constructor gets before
// it needs that class.
struct ConstructorStep {
  char const* name;
  std::u16string_view className;
  std::size_t settingsWritten;  // the steps before the failing one that ran
  std::size_t classesActivated;
};

class AppMissingClass : public AppTest, public testing::WithParamInterface<ConstructorStep> {};

TEST_P(AppMissingClass, EndsTheConstructorAtThatStep) {
  // Withdrawn before construction; the fixture's TearDown resets the catalog, so later tests find
  // the class again.
  Windows::Foundation::ActivationCatalog::Instance().Withdraw(GetParam().className);
  try {
    Windows::Foundation::make<quorvel::App>();
    // FAIL returns from the test body, so the checks after the catch run only when the constructor
    // threw.
    FAIL() << "the constructor went through";
  } catch (HResultError const& error) {
    EXPECT_EQ(error.Code(), ClassNotRegistered);
  }
  auto expected = kSettingsWrites;
  // For ReactApplication the size 0 empties the list, as nothing was written yet; for AsyncStorage
  // the size 4 keeps all of it.
  expected.resize(GetParam().settingsWritten);
  EXPECT_EQ(SettingsWrites(), expected);
  // The missing class itself is not logged: with AsyncStorage withdrawn, one activation came
  // before it.
  EXPECT_EQ(Windows::Foundation::ActivationCatalog::Instance().Log().Size(), GetParam().classesActivated);
  // A constructor that fails must not leave a half-built object as the current application.
  EXPECT_EQ(Windows::UI::Xaml::Application::Current(), nullptr);
}

// The last argument names each case after its name field, which must therefore be unique and hold
// only characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Steps, AppMissingClass,
    testing::Values(ConstructorStep{"ReactApplication", u"Microsoft.ReactNative.ReactApplication", 0, 0},
                    ConstructorStep{"AsyncStorage", u"ReactNativeAsyncStorage.ReactPackageProvider", 4, 1}),
    [](auto const& param) { return std::string(param.param.name); });

// The application is made inside the start callback, so its error has to travel out through Start
// and Main, with no launch raised and no window activated.
TEST_F(AppTest, MainEndsWithTheErrorWhenTheApplicationClassIsMissing) {
  Windows::Foundation::ActivationCatalog::Instance().Withdraw(u"Microsoft.ReactNative.ReactApplication");
  try {
    quorvel::Program::Main({});
    FAIL() << "Main returned";
  } catch (HResultError const& error) {
    EXPECT_EQ(error.Code(), ClassNotRegistered);
  }
  EXPECT_EQ(TraceOf({"xaml: launched"}).size(), 0u);
  EXPECT_EQ(model.Activations(), 0);
}

TEST_F(AppTest, MainFailsAtOnceWithoutTheXamlApplicationClass) {
  Windows::Foundation::ActivationCatalog::Instance().Withdraw(u"Windows.UI.Xaml.Application");
  EXPECT_THROW(quorvel::Program::Main({}), HResultError);
  // Start looks up its own class before it runs the model, so the failure comes before any start
  // line is traced.
  EXPECT_TRUE(TraceOf({"xaml: start"}).empty());
}
