// The application's package provider: two registrations in order, the same
// two provider objects on every call, and no module object before the host
// calls a module.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "RecordingPackageBuilder.h"
#include "app/MainPage.h"
#include "app/ReactPackageProvider.h"
#include "platform/react/host/ReactNativeHost.h"
#include "tests/support/InstanceCall.h"

using namespace app_test;
using Microsoft::ReactNative::JSValue;
using Microsoft::ReactNative::ReactModuleBuilder;
using quorvel::testing::CallMethod;
using Windows::Foundation::String;

TEST(PackageProvider, RegistersTheTwoModulesInOrderAndNothingElse) {
  quorvel::ReactPackageProvider provider;
  RecordingPackageBuilder builder;
  provider.CreatePackage(builder);
  // Comparing whole vectors checks the order and the number of registrations as well as the names.
  EXPECT_EQ(builder.Names(), kAppModules);
  EXPECT_EQ(builder.viewManagers, 0);
}

// The builder notes the address of each provider it is handed. Equal addresses across calls, and
// across two ReactPackageProvider objects, show that the providers are shared and not rebuilt.
TEST(PackageProvider, HandsTheSameTwoProvidersOnEveryCallAndEveryObject) {
  quorvel::ReactPackageProvider first, second;
  RecordingPackageBuilder a, b, c;
  first.CreatePackage(a);
  first.CreatePackage(b);
  second.CreatePackage(c);
  for (auto const* other : {&b, &c}) {
    // The sizes are asserted before indexing, so a missing registration fails the test and does
    // not read past the end.
    ASSERT_EQ(other->modules.size(), 2u);
    EXPECT_EQ(other->modules[0].object, a.modules[0].object);
    EXPECT_EQ(other->modules[1].object, a.modules[1].object);
  }
  EXPECT_NE(a.modules[0].object, a.modules[1].object);
}

TEST(PackageProvider, EachProviderCallCreatesANewModuleWithItsMethods) {
  quorvel::ReactPackageProvider provider;
  RecordingPackageBuilder builder;
  provider.CreatePackage(builder);
  // The outer index matches the order of registration: 0 is RNIpSecVpn and 1 is NativeUtils. Each
  // inner list also fixes the order in which the methods are added.
  std::vector<std::vector<std::u16string>> methods{
      {u"connect", u"disconnect", u"remove", u"getStatus"},
      {u"getPing", u"getDeviceID", u"getDeviceName", u"setClipboardString"}};
  for (std::size_t i = 0; i < 2; ++i) {
    ReactModuleBuilder one, two;
    auto first = builder.modules[i].provider(one);
    auto second = builder.modules[i].provider(two);
    ASSERT_TRUE(first);
    // Both modules are still held at this point, so different pointers really mean two objects and
    // not one address used twice.
    EXPECT_NE(first, second);
    std::vector<std::u16string> names;
    for (auto const& method : one.Methods()) names.emplace_back(method.name.View());
    EXPECT_EQ(names, methods[i]);
  }
}

TEST(PackageProvider, AFailedFirstRegistrationStopsTheSecond) {
  quorvel::ReactPackageProvider provider;
  RecordingPackageBuilder builder;
  // The switch makes AddModule throw before it records anything, so the list stays empty.
  builder.failAddModule = true;
  EXPECT_THROW(provider.CreatePackage(builder), Windows::Foundation::HResultError);
  EXPECT_TRUE(builder.modules.empty());
}

using PackageProviderOnTheHost = WithApp;

TEST_F(PackageProviderOnTheHost, ModulesAreCreatedOnlyWhenFirstCalled) {
  // The page itself is dropped at once. It is made because its root view starts the host's
  // instance, which the host keeps.
  Windows::Foundation::make<quorvel::MainPage>();
  auto instance = app->Host()->Instance();
  ASSERT_TRUE(instance);
  std::vector<String> expected{u"RNCAsyncStorage", u"RNIpSecVpn", u"NativeUtils"};
  EXPECT_EQ(instance->ModuleNames(), expected);
  // All three modules are known by name at this point, yet none has been created, so registering
  // must not run a provider.
  EXPECT_EQ(instance->CreatedModules(), 0);

  auto ping = CallMethod(*instance, u"NativeUtils", u"getPing", JSValue::Array({u"example.net"}));
  ASSERT_TRUE(ping->WaitSettled());
  EXPECT_EQ(ping->Value(), JSValue(1000));
  // This result is not examined; the call is there to reach the same module twice. The count of 1
  // below shows that the module was reused.
  CallMethod(*instance, u"NativeUtils", u"getPing", JSValue::Array({}))->WaitSettled();
  EXPECT_EQ(instance->CreatedModules(), 1);
  EXPECT_EQ(CountOf("react: create module NativeUtils"), 1);
}
