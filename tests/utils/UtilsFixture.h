#pragma once
// A "NativeUtils" module registered on a recording module builder, with
// every device stand-in reset before and after each test.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/utils/NativeUtilsRegistration.h"
#include "platform/datatransfer/ClipboardService.h"
#include "platform/deviceinfo/DeviceInformationService.h"
#include "platform/profile/SystemIdentificationService.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/DataReaderService.h"
#include "tests/support/RecordingModuleBuilder.h"

namespace utils_test {

using Windows::ApplicationModel::DataTransfer::ClipboardCallKind;
using Windows::ApplicationModel::DataTransfer::ClipboardService;
using Windows::Security::ExchangeActiveSyncProvisioning::DeviceInformationCallKind;
using Windows::Security::ExchangeActiveSyncProvisioning::DeviceInformationService;
using Windows::Storage::Streams::DataReaderCallKind;
using Windows::Storage::Streams::DataReaderService;
using Windows::System::Profile::SystemIdentificationAnswer;
using Windows::System::Profile::SystemIdentificationCallKind;
using Windows::System::Profile::SystemIdentificationService;
using Windows::System::Profile::SystemIdentificationSource;

inline void ResetStandIns() {
  SystemIdentificationService::Instance().Reset();
  DataReaderService::Instance().Reset();
  DeviceInformationService::Instance().Reset();
  ClipboardService::Instance().Reset();
}

// Every later identification answers this source and identifier.
inline void AnswerId(SystemIdentificationSource source, std::vector<std::uint8_t> id) {
  SystemIdentificationService::Instance().GetSystemIdForPublisher.Always(
      SystemIdentificationAnswer{source, std::move(id)});
}

// Every later device information answers this friendly name.
inline void AnswerName(Windows::Foundation::String name) {
  DeviceInformationService::Instance().FriendlyName.Always(std::move(name));
}

// A platform call that fails with this code and message every time.
template <class T, class Call>
void FailEvery(StandIn::Script<T, Call>& script, std::int32_t code, Windows::Foundation::String message) {
  script.Always(StandIn::Reply<T>::Raise(code, std::move(message)));
}

// The bytes A0, A1, ... for `count` bytes.
inline std::vector<std::uint8_t> AscendingFromA0(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
  return bytes;
}

inline constexpr char16_t kA0ToAF[] = u"a0a1a2a3-a4a5-a6a7-a8a9-aaabacadaeaf";

class UtilsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetStandIns();
    module = quorvel::NativeUtilsProvider(builder);
  }
  void TearDown() override { ResetStandIns(); }

  std::shared_ptr<quorvel::testing::PromiseCall> Call(
      std::u16string_view method,
      Microsoft::ReactNative::JSValue const& arguments = Microsoft::ReactNative::JSValue::Array({})) {
    return builder.Call(method, arguments);
  }

  quorvel::testing::RecordingModuleBuilder builder;
  Windows::Foundation::IInspectable module;
};

// Checks that the promise was rejected once, with the error record of the
// given code and message.
inline void ExpectRejected(quorvel::testing::PromiseCall const& call, std::int32_t code, std::u16string_view message) {
  using Microsoft::ReactNative::JSValue;
  ASSERT_TRUE(call.IsRejected());
  EXPECT_EQ(call.Settlements(), 1);
  JSValue record = call.Value();
  ASSERT_EQ(record.Type(), Microsoft::ReactNative::JSValueType::Object);
  EXPECT_EQ(*record.Find(u"code"), JSValue(Windows::Foundation::ToUtf16(std::to_string(code))));
  EXPECT_EQ(*record.Find(u"message"), JSValue(std::u16string(message)));
}

}  // namespace utils_test
