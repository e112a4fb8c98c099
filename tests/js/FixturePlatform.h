#pragma once
// The stand-in platform as the test bundle (ModulesFixture.js) expects it,
// and what the bundle must have left on it. The constants here and there
// must agree.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/datatransfer/ClipboardService.h"
#include "platform/deviceinfo/DeviceInformationService.h"
#include "platform/foundation/Clock.h"
#include "platform/launcher/LauncherService.h"
#include "platform/networking/NetworkService.h"
#include "platform/profile/SystemIdentificationService.h"
#include "platform/standin/Trace.h"
#include "platform/storage/DataReaderService.h"
#include "platform/vpn/VpnService.h"

namespace js_test {

inline constexpr int kSucceedingAttempt = 4;
inline std::u16string const kUser = u"J\u00fcrgen";
inline std::u16string const kPassword = u"p\u00e4ss-\u4e16\u754c";
inline std::u16string const kDeviceName = u"B\u00fcro-Ger\u00e4t \U0001F6F0";
inline std::u16string const kClipboardText = u"Gr\u00fc\u00dfe \u4e16\u754c \U0001F600 lone " +
                                             std::u16string(1, char16_t(0xD800)) + u" end " +
                                             std::u16string(1, char16_t(0xDC00));

inline void ResetPlatform() {
  Windows::Foundation::SystemClock::Reset();
  Windows::Networking::Vpn::VpnService::Instance().Reset();
  Windows::System::LauncherService::Instance().Reset();
  Windows::Networking::Connectivity::NetworkService::Instance().Reset();
  Windows::System::Profile::SystemIdentificationService::Instance().Reset();
  Windows::Storage::Streams::DataReaderService::Instance().Reset();
  Windows::Security::ExchangeActiveSyncProvisioning::DeviceInformationService::Instance().Reset();
  Windows::ApplicationModel::DataTransfer::ClipboardService::Instance().Reset();
  StandIn::Trace::Reset();
}

// Every connect attempt is held until the bundle next asks for the device
// identifier, and refused before the succeeding one: the bundle then sees
// each attempt in the status, in order, without any timing. The first status
// taken while connected finds no internet connection profile; the next finds
// the interval that began at 2026-12-27T08:30:15.2509Z.
inline void ScriptPlatform() {
  using namespace Windows::Networking::Vpn;
  using namespace Windows::System::Profile;
  using Windows::Foundation::MakeUtc;
  using Windows::Foundation::TimeSpan;
  ResetPlatform();
  Windows::Foundation::SystemClock::Set(MakeUtc(2026, 12, 27, 9, 0, 0, std::chrono::milliseconds(0)));

  auto& network = Windows::Networking::Connectivity::NetworkService::Instance();
  network.SetIntervals({{MakeUtc(2026, 12, 27, 8, 30, 15, std::chrono::milliseconds(250)) + TimeSpan(9000), {}}});
  network.InternetConnectionProfile.Then(
      StandIn::Reply<std::shared_ptr<Windows::Networking::Connectivity::ConnectionProfile>>(nullptr));

  VpnService::Instance().Connect.Always(StandIn::Reply<VpnManagementErrorStatus>::Hold());
  SystemIdentificationService::Instance().GetSystemIdForPublisher.OnCall([](SystemIdentificationCall const&) {
    VpnService& vpn = VpnService::Instance();
    if (vpn.Connect.HeldCount() > 0) {
      bool succeeds = vpn.Log().Count(VpnCallKind::Connect) >= kSucceedingAttempt;
      vpn.Connect.TakeHeld(std::chrono::milliseconds(0))
          .Complete(succeeds ? VpnManagementErrorStatus::Ok : VpnManagementErrorStatus::Other);
    }
    std::vector<std::uint8_t> id;
    for (std::uint8_t byte = 0xA0; byte <= 0xAF; ++byte) id.push_back(byte);
    return StandIn::Reply<SystemIdentificationAnswer>(SystemIdentificationAnswer{SystemIdentificationSource::Tpm, id});
  });
  Windows::Security::ExchangeActiveSyncProvisioning::DeviceInformationService::Instance().FriendlyName.Always(
      StandIn::Reply<Windows::Foundation::String>(Windows::Foundation::String(kDeviceName)));
}

// What the bundle reported: every check passed, listed by name when not.
inline void ExpectAllChecksPassed(Microsoft::ReactNative::JSValue const& result) {
  using Microsoft::ReactNative::JSValue;
  using Microsoft::ReactNative::JSValueType;
  ASSERT_EQ(result.Type(), JSValueType::Object);
  JSValue const* checks = result.Find(u"checks");
  ASSERT_TRUE(checks && checks->Type() == JSValueType::Array);
  EXPECT_GE(checks->AsArray().size(), 15u);
  for (JSValue const& check : checks->AsArray()) {
    EXPECT_EQ(*check.Find(u"passed"), JSValue(true))
        << Windows::Foundation::ToUtf8(check.Find(u"name")->AsString()) << ": "
        << Windows::Foundation::ToUtf8(check.Find(u"detail")->AsString());
  }
  EXPECT_EQ(*result.Find(u"passed"), JSValue(true));
}

// What the bundle's calls left on the platform, every code unit included.
inline void ExpectPlatformReached() {
  using namespace Windows::Networking::Vpn;
  VpnService& vpn = VpnService::Instance();
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Connect), kSucceedingAttempt);
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Disconnect), 1);
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::DeleteProfile), 1);
  EXPECT_TRUE(vpn.Profiles().empty());
  auto credential = vpn.LastCredential();
  ASSERT_TRUE(credential);
  EXPECT_EQ(credential->UserName().View(), kUser);
  EXPECT_TRUE(credential->Password().View() == kPassword);  // not printed: it is a password
  EXPECT_EQ(Windows::ApplicationModel::DataTransfer::ClipboardService::Instance().Text().View(), kClipboardText);
}

}  // namespace js_test
