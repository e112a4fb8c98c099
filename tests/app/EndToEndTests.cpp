// The application started through Program::Main on the stand-in platform,
// called through the React host as JavaScript calls it, and closed.
#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <thread>

#include "AppFixture.h"
#include "app/Program.h"
#include "platform/networking/NetworkService.h"
#include "platform/react/host/ReactApplication.h"
#include "platform/vpn/VpnService.h"
#include "tests/support/Canary.h"
#include "tests/support/InstanceCall.h"

using namespace app_test;
using Microsoft::ReactNative::JSValue;
using Microsoft::ReactNative::JSValueType;
using Microsoft::ReactNative::ReactInstance;
using quorvel::testing::CallMethod;

namespace {

// The UI thread runs Main while the test's own thread drives it through the model. Both threads
// use the failure field, so it may be read only after ui has been joined.
class EndToEnd : public AppTest {
 protected:
  // The VPN and network services are process-wide instances that outlive a test, so both are reset
  // before and after each one.
  void SetUp() override {
    AppTest::SetUp();
    Windows::Networking::Vpn::VpnService::Instance().Reset();
    Windows::Networking::Connectivity::NetworkService::Instance().Reset();
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT leaves Main running. Destroying a joinable std::thread
    // calls std::terminate, so the window is closed first to let Main return, and only then is the
    // thread joined. After ExpectMainReturned the thread is no longer joinable and this block is
    // skipped. The services are reset after the join, when Main no longer runs.
    if (ui.joinable()) {
      model.CloseWindow();
      ui.join();
    }
    Windows::Networking::Vpn::VpnService::Instance().Reset();
    Windows::Networking::Connectivity::NetworkService::Instance().Reset();
    AppTest::TearDown();
  }

  // Runs Main on a thread of its own, which becomes the UI thread, and waits
  // for the window to be activated.
  std::shared_ptr<ReactInstance> Start(std::vector<Windows::Foundation::String> const& args = {}) {
    // The arguments are captured by copy, because the caller's vector may be a temporary that is
    // gone before the new thread reads it.
    ui = std::thread([this, args] {
      // An exception that left the thread function would end the whole test process through
      // std::terminate. It is kept in failure instead, and ExpectMainReturned reports it.
      try {
        quorvel::Program::Main(args);
      } catch (...) {
        failure = std::current_exception();
      }
    });
    // Null stands for a window that was not activated, so callers assert the result before they
    // use the instance.
    if (!model.WaitForActivations(1)) return nullptr;
    auto app =
        Windows::Foundation::As<Microsoft::ReactNative::ReactApplication>(Windows::UI::Xaml::Application::Current());
    return app->Host()->Instance();
  }

  void ExpectMainReturned() {
    // The join has to come first: it makes the write to failure visible here and guarantees that
    // the last trace line has been written. It can be done only once per Start.
    ui.join();
    EXPECT_FALSE(failure);
    EXPECT_FALSE(model.IsRunning());
    EXPECT_TRUE(Traced("xaml: application ended"));
  }

  std::thread ui;
  std::exception_ptr failure;
};

}  // namespace

TEST_F(EndToEnd, JavaScriptCallsBothModulesUntilTheWindowIsClosed) {
  auto instance = Start();
  ASSERT_TRUE(instance);

  auto connect =
      CallMethod(*instance, u"RNIpSecVpn", u"connect", quorvel::testing::CanaryConnectArguments(u"vpn.example.net"));
  quorvel::testing::Watch(connect);
  ASSERT_TRUE(connect->WaitSettled());
  EXPECT_TRUE(connect->IsResolved());
  EXPECT_EQ(connect->Value(), JSValue(true));

  auto status = CallMethod(*instance, u"RNIpSecVpn", u"getStatus", JSValue::Array({}));
  quorvel::testing::Watch(status);
  ASSERT_TRUE(status->WaitSettled());
  ASSERT_TRUE(status->IsResolved());
  JSValue record = status->Value();
  ASSERT_EQ(record.Type(), JSValueType::Object);
  // The size is asserted before the fields are read by index, and the indexes also fix their
  // order: state, then timestamp.
  ASSERT_EQ(record.AsObject().size(), 2u);
  EXPECT_EQ(record.AsObject()[0].first, u"state");
  EXPECT_EQ(record.AsObject()[0].second, JSValue(2));
  EXPECT_EQ(record.AsObject()[1].first, u"timestamp");

  auto deviceId = CallMethod(*instance, u"NativeUtils", u"getDeviceID", JSValue::Array({}));
  ASSERT_TRUE(deviceId->WaitSettled());
  EXPECT_TRUE(deviceId->IsResolved());
  EXPECT_EQ(deviceId->Value().Type(), JSValueType::String);

  // Only lines traced up to here are searched, since the window is still open. A line fails if it
  // holds the letters pw directly before a closing quote.
  for (auto const& line : StandIn::Trace::Lines()) EXPECT_EQ(line.find("pw\""), std::string::npos) << line;

  EXPECT_TRUE(model.CloseWindow());
  // Closing is accepted once. The second request answers false, and the count at the end confirms
  // that it caused no second close.
  EXPECT_FALSE(model.CloseWindow());
  ExpectMainReturned();
  EXPECT_EQ(CountOf("xaml: window closed"), 1);
}

TEST_F(EndToEnd, AnInterruptClosesTheWindowAndMainReturns) {
  ASSERT_TRUE(Start({u"ignored", u"arguments"}));
  // SIGINT would by default kill the test process, so it is raised only after Start has seen the
  // window activated. Its number, 2, is the one in the trace line checked below.
  ASSERT_EQ(std::raise(SIGINT), 0);
  ExpectMainReturned();
  EXPECT_TRUE(Traced("xaml: close requested (signal 2)"));
  EXPECT_TRUE(Traced("xaml: window closed"));
}

TEST_F(EndToEnd, AFurtherLaunchOfTheRunningApplicationNavigatesAgain) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(model.Launch({u"second", false}));
  // Activations are counted over the whole run: Start accounted for the first, so the further
  // launch has to bring the total to 2.
  ASSERT_TRUE(model.WaitForActivations(2));
  EXPECT_EQ(CountOf("xaml: navigated to quorvel.MainPage"), 2);
  EXPECT_TRUE(model.CloseWindow());
  ExpectMainReturned();
}

TEST_F(EndToEnd, TheHostCallsModulesOnItsJavaScriptThread) {
  auto instance = Start();
  ASSERT_TRUE(instance);
  auto call = CallMethod(*instance, u"NativeUtils", u"getPing", JSValue::Array({}));
  ASSERT_TRUE(call->WaitSettled());
  EXPECT_EQ(call->SettledOn(), instance->JavaScriptThreadId());
  // A call that cannot be made is rejected with the error record before the
  // call returns; nothing escapes to the caller.
  struct Unreachable {
    std::u16string_view module, method, message;
  } const cases[] = {{u"NoSuchModule", u"m", u"No such module: NoSuchModule"},
                     {u"NativeUtils", u"noSuchMethod", u"No such method"}};
  for (Unreachable const& c : cases) {
    std::shared_ptr<quorvel::testing::PromiseCall> rejected;
    ASSERT_NO_THROW(rejected = CallMethod(*instance, c.module, c.method, JSValue::Array({})));
    // There is deliberately no WaitSettled before this check: waiting would hide a rejection that
    // arrives only after the call has returned.
    ASSERT_TRUE(rejected->IsRejected()) << Windows::Foundation::ToUtf8(c.method);
    EXPECT_EQ(rejected->Settlements(), 1);
    EXPECT_EQ(rejected->SettledOn(), instance->JavaScriptThreadId());
    JSValue const record = rejected->Value();
    // The code is the HRESULT as signed decimal text: 0x80070057 is 2147942487 unsigned, and less
    // 2^32 that gives -2147024809.
    EXPECT_EQ(*record.Find(u"code"), JSValue(u"-2147024809"));  // E_INVALIDARG
    EXPECT_EQ(*record.Find(u"message"), JSValue(std::u16string(c.message)));
    EXPECT_EQ(record.AsObject().size(), 4u);
  }
}
