#pragma once
// A "NativeUtils" module registered on a recording module builder, with
// every device stand-in reset before and after each test.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/utils/NativeUtilsRegistration.h"
#include "platform/datatransfer/Clipboard.h"
#include "platform/deviceinfo/EasClientDeviceInformation.h"
#include "platform/profile/SystemIdentification.h"
#include "platform/react/ReactModuleBuilder.h"
#include "platform/storage/DataReader.h"

namespace utils_test {

inline void ResetStandIns() {
  Windows::System::Profile::SystemIdentificationStandIn::Reset();
  Windows::Storage::Streams::DataReaderStandIn::Reset();
  Windows::Security::ExchangeActiveSyncProvisioning::EasClientDeviceInformationStandIn::Reset();
  Windows::ApplicationModel::DataTransfer::ClipboardStandIn::Reset();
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

  std::shared_ptr<Microsoft::ReactNative::PromiseCall> Call(
      std::u16string_view method,
      Microsoft::ReactNative::JSValue const& arguments = Microsoft::ReactNative::JSValue::Array({})) {
    return builder.Call(method, arguments);
  }

  Microsoft::ReactNative::ReactModuleBuilder builder;
  Windows::Foundation::IInspectable module;
};

// Checks that the promise was rejected once, with the error record of the
// given code and message.
inline void ExpectRejected(Microsoft::ReactNative::PromiseCall const& call, std::int32_t code,
                           std::u16string_view message) {
  using Microsoft::ReactNative::JSValue;
  ASSERT_TRUE(call.IsRejected());
  EXPECT_EQ(call.Settlements(), 1);
  JSValue record = call.Value();
  ASSERT_EQ(record.Type(), Microsoft::ReactNative::JSValueType::Object);
  EXPECT_EQ(*record.Find(u"code"), JSValue(Windows::Foundation::ToUtf16(std::to_string(code))));
  EXPECT_EQ(*record.Find(u"message"), JSValue(std::u16string(message)));
}

}  // namespace utils_test
