// The test bundle drives both modules through their registration entries, as
// the application's bundle does, and checks from JavaScript what it receives;
// its variant with one broken expectation must be seen to fail.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <memory>
#include <string>
#include <vector>

#include "modules/utils/NativeUtilsRegistration.h"
#include "modules/vpn/RNIpSecVpnRegistration.h"
#include "platform/react/js/JSInstance.h"
#include "platform/react/js/NativeMethodCall.h"
#include "tests/js/FixturePlatform.h"

using namespace Microsoft::ReactNative;
using namespace js_test;

namespace {

// The two modules as the host creates them, served to one bundle.
class ModulesFixture : public testing::Test {
 protected:
  ModulesFixture() { ScriptPlatform(); }
  ~ModulesFixture() override { ResetPlatform(); }

  // Runs the bundle's root component to its end; answers what it finished with.
  JSValue Run(std::string bundlePath) {
    JSInstanceSettings settings;
    settings.bundlePath = std::move(bundlePath);
    settings.modules = {{u"RNIpSecVpn", MethodNames(vpnBuilder)}, {u"NativeUtils", MethodNames(utilsBuilder)}};
    settings.invoke = [this](std::u16string const& module, std::u16string const& method, JSValue const& arguments,
                             JSSettlement settle) {
      CallMethod(module == u"RNIpSecVpn" ? vpnBuilder : utilsBuilder, method, arguments, std::move(settle));
    };
    JSInstance instance(std::move(settings));
    instance.Render(u"quorvel");
    std::optional<JSReport> finished = instance.WaitFor(JSReport::Kind::Finished);
    instance.Stop();
    EXPECT_TRUE(instance.LoadErrors().empty());
    std::optional<int> status = instance.ExitStatus();
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    if (!finished) {
      ADD_FAILURE() << "the bundle did not finish";
      return {};
    }
    return finished->value;
  }

  ReactModuleBuilder vpnBuilder;
  Windows::Foundation::IInspectable vpn = quorvel::RNIpSecVpnProvider(vpnBuilder);
  ReactModuleBuilder utilsBuilder;
  Windows::Foundation::IInspectable utils = quorvel::NativeUtilsProvider(utilsBuilder);
};

// The names of the checks that failed.
std::vector<std::u16string> FailedChecks(JSValue const& result) {
  std::vector<std::u16string> failed;
  for (JSValue const& check : result.Find(u"checks")->AsArray())
    if (*check.Find(u"passed") != JSValue(true)) failed.push_back(check.Find(u"name")->AsString());
  return failed;
}

}  // namespace

TEST_F(ModulesFixture, EveryCheckOfTheBundlePasses) {
  JSValue result = Run(QUORVEL_FIXTURE_BUNDLE);
  ExpectAllChecksPassed(result);
  ExpectPlatformReached();
}

TEST_F(ModulesFixture, ABrokenExpectationFailsTheRun) {
  JSValue result = Run(QUORVEL_BROKEN_FIXTURE_BUNDLE);
  ASSERT_EQ(result.Type(), JSValueType::Object);
  EXPECT_EQ(*result.Find(u"passed"), JSValue(false));
  EXPECT_EQ(FailedChecks(result), std::vector<std::u16string>{u"getPing answers the figure"});

  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter intercept(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    ExpectAllChecksPassed(result);
  }
  ASSERT_GE(failures.size(), 1);
  EXPECT_THAT(failures.GetTestPartResult(0).message(), testing::HasSubstr("getPing answers the figure"));
}
