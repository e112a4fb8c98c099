#pragma once
// A fresh "RNIpSecVpn" module, reached through its registration entry the way
// JavaScript reaches it, over stand-in services reset for each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modules/vpn/RNIpSecVpnRegistration.h"
#include "platform/foundation/Clock.h"
#include "platform/launcher/LauncherService.h"
#include "platform/networking/NetworkService.h"
#include "platform/standin/Trace.h"
#include "platform/vpn/VpnService.h"
#include "tests/support/Canary.h"
#include "tests/support/RecordingModuleBuilder.h"

namespace quorvel::testing {

using Microsoft::ReactNative::JSValue;
using Windows::Networking::Vpn::VpnCallKind;
using Windows::Networking::Vpn::VpnManagementConnectionStatus;
using Windows::Networking::Vpn::VpnManagementErrorStatus;
using Windows::System::LaunchCallKind;

inline JSValue StatusValue(std::int64_t state, std::int64_t timestamp) {
  return JSValue(JSValue::ObjectType{{u"state", state}, {u"timestamp", timestamp}});
}

inline void ResetPlatform() {
  Windows::Foundation::SystemClock::Reset();
  Windows::Networking::Vpn::VpnService::Instance().Reset();
  Windows::System::LauncherService::Instance().Reset();
  Windows::Networking::Connectivity::NetworkService::Instance().Reset();
  StandIn::Trace::Reset();
}

class VpnModuleTest : public ::testing::Test {
 protected:
  VpnModuleTest() { ResetPlatform(); }
  ~VpnModuleTest() override { Windows::Foundation::SystemClock::Reset(); }

  std::shared_ptr<PromiseCall> Call(std::u16string_view method, JSValue const& arguments = JSValue::Array({})) {
    return WatchedCall(builder, method, arguments);
  }
  // By default with this process's canary as user name and password.
  std::shared_ptr<PromiseCall> Connect(std::u16string server = u"vpn.example.net",
                                       std::u16string user = TheCanary().userName,
                                       std::u16string password = TheCanary().password) {
    return Call(u"connect",
                JSValue::Array({JSValue(std::move(server)), JSValue(std::move(user)), JSValue(std::move(password))}));
  }
  // The value that the promise was resolved with; fails the test otherwise.
  static JSValue Resolved(std::shared_ptr<PromiseCall> const& call) {
    EXPECT_TRUE(call->WaitSettled());
    EXPECT_TRUE(call->IsResolved()) << "rejected";
    EXPECT_EQ(call->Settlements(), 1);
    return call->Value();
  }
  // The error record's "code" and "message" of a rejected promise.
  static std::pair<std::u16string, std::u16string> Rejected(std::shared_ptr<PromiseCall> const& call) {
    EXPECT_TRUE(call->WaitSettled());
    if (!call->IsRejected()) {
      ADD_FAILURE() << "resolved";
      return {};
    }
    JSValue const record = call->Value();
    return {record.AsObject().at(0).second.AsString(), record.AsObject().at(1).second.AsString()};
  }
  // A "Brenvo" profile stored on the platform, as from an earlier run.
  void StoreBrenvo() { vpn.StoreNative(u"Brenvo"); }

  Windows::Networking::Vpn::VpnService& vpn = Windows::Networking::Vpn::VpnService::Instance();
  Windows::System::LauncherService& launcher = Windows::System::LauncherService::Instance();
  Windows::Networking::Connectivity::NetworkService& network =
      Windows::Networking::Connectivity::NetworkService::Instance();
  RecordingModuleBuilder builder;
  Windows::Foundation::IInspectable module = RNIpSecVpnProvider(builder);
};

}  // namespace quorvel::testing
