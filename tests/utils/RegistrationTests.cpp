// The registration entry: four promise methods in order and nothing else, a
// fresh module object per provider call held by its own delegates, and
// every task already complete when its method returns.
#include <atomic>
#include <optional>
#include <thread>

#include "modules/utils/NativeUtils.h"
#include "tests/utils/UtilsFixture.h"

using namespace Microsoft::ReactNative;
using namespace utils_test;
using Windows::Foundation::HResultError;
using Windows::Foundation::IInspectable;
using Windows::Foundation::Object;
using Windows::Foundation::String;
using Windows::Foundation::Task;

TEST_F(UtilsTest, RegistersFourPromiseMethodsInOrder) {
  const std::u16string names[] = {u"getPing", u"getDeviceID", u"getDeviceName", u"setClipboardString"};
  // This check is fatal because the loop reads indexes 0 to 3 and would run past the end of a
  // shorter list.
  ASSERT_EQ(builder.Methods().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(builder.Methods()[i].name, String(names[i]));
    EXPECT_EQ(builder.Methods()[i].returnType, MethodReturnType::Promise);
  }
  // The builder's overrides count initializers, constant providers and synchronous methods in this
  // one number.
  EXPECT_EQ(builder.OtherRegistrations(), 0);
  // The provider hands back a base pointer; the cast gives null if the object behind it is of
  // another type.
  EXPECT_NE(std::dynamic_pointer_cast<quorvel::NativeUtils>(module), nullptr);
}

TEST(NativeUtilsRegistration, EachProviderCallBindsItsOwnModuleObject) {
  // The builders live on the heap so that each can be destroyed, together with the delegates it
  // stores, at a chosen point of the test.
  auto first = std::make_unique<quorvel::testing::RecordingModuleBuilder>();
  auto second = std::make_unique<quorvel::testing::RecordingModuleBuilder>();
  IInspectable firstModule = quorvel::NativeUtilsProvider(*first);
  IInspectable secondModule = quorvel::NativeUtilsProvider(*second);
  ASSERT_NE(firstModule, nullptr);
  EXPECT_NE(firstModule, secondModule);

  // Only the delegates keep a module object alive once the host lets go of it.
  std::weak_ptr<Object> firstHeld = firstModule, secondHeld = secondModule;
  // The weak pointers own nothing, so after these two resets a module object survives only through
  // its builder's delegates.
  firstModule.reset();
  secondModule.reset();
  EXPECT_FALSE(firstHeld.expired());
  // Destroying the first builder must free its module and leave the second alone; a module shared
  // between providers would break one of the next two checks.
  first.reset();
  EXPECT_TRUE(firstHeld.expired());
  EXPECT_FALSE(secondHeld.expired());
  // The second module still answers although the pointer returned by its provider is gone.
  EXPECT_EQ(second->Call(u"getPing", JSValue::Array({}))->Value(), JSValue(1000));
  second.reset();
  EXPECT_TRUE(secondHeld.expired());
}

TEST_F(UtilsTest, TasksAreCompleteWhenTheMethodReturns) {
  AnswerId(SystemIdentificationSource::Tpm, AscendingFromA0(16));
  quorvel::NativeUtils utils;
  auto ping = utils.GetPing(u"example.org");
  ASSERT_TRUE(ping.IsCompleted());
  EXPECT_EQ(ping.Result(), 1000);
  auto id = utils.GetDeviceID();
  ASSERT_TRUE(id.IsCompleted());
  EXPECT_EQ(id.Result(), String(kA0ToAF));
  // Only completion is checked: no name is scripted here, so the answer would be the host name of
  // the machine running the test.
  auto name = utils.GetDeviceName();
  EXPECT_TRUE(name.IsCompleted());
  auto copied = utils.SetClipboardString(u"x");
  ASSERT_TRUE(copied.IsCompleted());
  EXPECT_TRUE(copied.Result());

  // A failure does not escape the method: the task it returns carries it.
  FailEvery(ClipboardService::Instance().SetContent, Windows::Foundation::HResult::AccessDenied, u"denied");
  // Three bytes cannot fill a GUID, so the read fails with no scripted error needed.
  AnswerId(SystemIdentificationSource::Tpm, AscendingFromA0(3));
  // The optional lets the task be made inside EXPECT_NO_THROW and still be there for the checks
  // after it. This separates a throw from the method itself from a failure stored in its task.
  std::optional<Task<bool>> refused;
  EXPECT_NO_THROW(refused.emplace(utils.SetClipboardString(u"x")));
  ASSERT_TRUE(refused->IsCompleted());
  // Asking for the result is what brings the stored failure out as an exception.
  EXPECT_THROW(refused->Result(), HResultError);
  std::optional<Task<String>> unreadable;
  EXPECT_NO_THROW(unreadable.emplace(utils.GetDeviceID()));
  ASSERT_TRUE(unreadable->IsCompleted());
  EXPECT_THROW(unreadable->Result(), HResultError);
}

TEST_F(UtilsTest, PromisesSettleOnTheCallingThreadBeforeTheDelegateReturns) {
  AnswerId(SystemIdentificationSource::Tpm, AscendingFromA0(16));
  // One argument list serves all four methods: three ignore it, and the clipboard method copies
  // its "x".
  for (auto method : {u"getPing", u"getDeviceID", u"getDeviceName", u"setClipboardString"}) {
    auto call = Call(method, JSValue::Array({u"x"}));
    // There is no WaitSettled here on purpose of the check: a promise that settled later would be
    // seen as unresolved.
    EXPECT_TRUE(call->IsResolved()) << Windows::Foundation::ToUtf8(method);
    EXPECT_EQ(call->SettledOn(), std::this_thread::get_id());
  }
}

TEST_F(UtilsTest, CallsOnSeveralThreadsDoNotInterfere) {
  // The answer is scripted before any thread starts, so every call sees the same identifier.
  AnswerId(SystemIdentificationSource::Tpm, AscendingFromA0(16));
  std::vector<std::thread> threads;
  std::atomic<int> settledWell{0};
  threads.reserve(4);
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop changes t while the threads run. The
    // rest may be captured by reference since the threads are joined before those variables go
    // away.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        auto id = Call(u"getDeviceID");
        auto copied = Call(u"setClipboardString", JSValue::Array({t}));
        if (id->Value() == JSValue(kA0ToAF) && copied->IsResolved()) ++settledWell;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Four threads with fifty rounds each give 200 only if every round got both answers right.
  EXPECT_EQ(settledWell, 200);
  // Each thread copies its own number as text. Which one comes last is up to the scheduler, but it
  // has to be one whole number and not a mixture.
  std::u16string last(ClipboardService::Instance().Text().View());
  EXPECT_TRUE(last == u"0" || last == u"1" || last == u"2" || last == u"3");
}
