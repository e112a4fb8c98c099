// Calls by name on the React instance: a module is created on its first call
// by a provider that runs outside the instance's own lock, and a provider
// that fails rejects the call with its error record.
#include <gtest/gtest.h>

#include <memory>

#include "AppFixture.h"
#include "platform/foundation/HResultError.h"
#include "platform/react/PromiseMethod.h"
#include "platform/react/host/ReactInstance.h"
#include "tests/support/InstanceCall.h"

using namespace app_test;
using namespace Microsoft::ReactNative;
using quorvel::testing::CallMethod;
using Windows::Foundation::HResultError;
using Windows::Foundation::IInspectable;
using Windows::Foundation::Task;

namespace {

// The value goes up before it is returned, so the first call on a fresh counter gives 1. The tests
// use that to tell that no earlier call reached it.
struct Counter : Windows::Foundation::Object {
  Task<std::int64_t> Next() { co_return ++value; }
  std::int64_t value = 0;
};

// One module, "Counter", whose provider the test supplies.
class OneModule final : public IReactPackageProvider {
 public:
  explicit OneModule(ReactModuleProvider provider) : provider_(std::move(provider)) {}
  void CreatePackage(IReactPackageBuilder& packageBuilder) override { packageBuilder.AddModule(u"Counter", provider_); }

 private:
  ReactModuleProvider provider_;
};

// The caller owns the instance. A provider that captures the test's locals by reference needs them
// to outlive each call made on it.
std::unique_ptr<ReactInstance> InstanceWith(ReactModuleProvider provider) {
  auto providers = std::make_shared<PackageProviderList>();
  providers->Append(std::make_shared<OneModule>(std::move(provider)));
  return std::make_unique<ReactInstance>(std::make_shared<ReactInstanceSettings>(), providers);
}

// The same counter is registered as the method's target and returned as the module object, so the
// method acts on the module that the instance was given.
IInspectable AddCounter(IReactModuleBuilder& moduleBuilder) {
  auto counter = std::make_shared<Counter>();
  Managed::AddPromiseMethod(moduleBuilder, u"next", counter, &Counter::Next);
  return counter;
}

using ReactInstanceCall = AppTest;

TEST_F(ReactInstanceCall, AProviderMayAskTheInstanceWhatItHolds) {
  // The provider is written before the instance exists, so it reads this pointer, which is filled
  // in before the first call runs it.
  ReactInstance* instance = nullptr;
  // The start value -1 cannot be a count, so the later check for 0 also proves that the provider
  // ran.
  int createdBefore = -1;
  auto owned = InstanceWith([&](IReactModuleBuilder& moduleBuilder) {
    // The count is still 0 here, because a module is counted only after its provider has returned
    // it.
    createdBefore = instance->CreatedModules();
    return AddCounter(moduleBuilder);
  });
  instance = owned.get();
  auto call = CallMethod(*instance, u"Counter", u"next", JSValue::Array({}));
  ASSERT_TRUE(call->WaitSettled());
  EXPECT_EQ(call->Value(), JSValue(1));
  EXPECT_EQ(createdBefore, 0);
  EXPECT_EQ(instance->CreatedModules(), 1);
}

TEST_F(ReactInstanceCall, AProviderThatFailsRejectsTheCallAndTheNextCallTriesAgain) {
  int attempts = 0;
  auto instance = InstanceWith([&](IReactModuleBuilder& moduleBuilder) -> IInspectable {
    // Only the first attempt throws; from the second on, the provider adds a working counter.
    if (++attempts == 1) throw HResultError(Windows::Foundation::HResult::AccessDenied, u"not now");
    return AddCounter(moduleBuilder);
  });
  std::shared_ptr<quorvel::testing::PromiseCall> failed;
  ASSERT_NO_THROW(failed = CallMethod(*instance, u"Counter", u"next", JSValue::Array({})));
  ASSERT_TRUE(failed->IsRejected());
  // AccessDenied is 0x80070005, which as a signed 32-bit number in decimal is -2147024891.
  EXPECT_EQ(*failed->Value().Find(u"code"), JSValue(u"-2147024891"));
  EXPECT_EQ(*failed->Value().Find(u"message"), JSValue(u"not now"));
  // A failed creation must leave nothing behind, or the next call would find a module without its
  // method and not ask the provider again.
  EXPECT_EQ(instance->CreatedModules(), 0);

  auto next = CallMethod(*instance, u"Counter", u"next", JSValue::Array({}));
  ASSERT_TRUE(next->IsResolved());
  EXPECT_EQ(next->Value(), JSValue(1));
  EXPECT_EQ(attempts, 2);
  // Two calls were made, but the first was rejected before it had a module, so only the second
  // leaves this line.
  EXPECT_EQ(CountOf("react: call Counter.next"), 1) << "a call is traced once, when it reaches its module";
}

}  // namespace
