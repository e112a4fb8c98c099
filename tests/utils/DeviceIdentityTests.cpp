// "getDeviceID" and "getDeviceName": the identifier read big-endian as GUID
// text, the empty string for no source, failures as rejections, the name as
// given, and a fresh platform answer on every call.
#include <algorithm>
#include <limits>

#include "tests/utils/UtilsFixture.h"

using namespace Microsoft::ReactNative;
using namespace utils_test;

using DeviceId = UtilsTest;

// The expected text is the same for each length, so bytes after the sixteenth may neither change
// the answer nor cause a rejection. At length 16 the filling loop adds nothing.
TEST_F(DeviceId, SpellsTheFirstSixteenBytesInStoredOrder) {
  for (std::size_t length : {16u, 17u, 64u}) {
    SCOPED_TRACE(length);
    auto bytes = AscendingFromA0(16);
    // The product is cut to its low byte: the seventeenth byte is 16 * 37 = 592, stored as 0x50.
    for (std::size_t i = 16; i < length; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 37));
    AnswerId(SystemIdentificationSource::Tpm, bytes);
    auto call = Call(u"getDeviceID");
    ASSERT_TRUE(call->IsResolved());
    // A read in little-endian order would start with a3a2a1a0 instead of a0a1a2a3.
    EXPECT_EQ(call->Value(), JSValue(kA0ToAF));
  }
}

TEST_F(DeviceId, EverySourceButNoneFollowsOneRule) {
  // The numbers are cast to the enum below. The negative ones show that the answer depends on the
  // source not being None, rather than on a list or range of accepted values.
  const std::int32_t sources[] = {1, 2, 3, 4, -1, std::numeric_limits<std::int32_t>::min()};
  // The leading zero byte must keep both its digits, and bytes from 0xAA up must come out in lower
  // case.
  std::vector<std::uint8_t> bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                  0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
  for (std::int32_t source : sources) {
    SCOPED_TRACE(source);
    AnswerId(static_cast<SystemIdentificationSource>(source), bytes);
    auto call = Call(u"getDeviceID");
    ASSERT_TRUE(call->IsResolved());
    EXPECT_EQ(call->Value(), JSValue(u"00112233-4455-6677-8899-aabbccddeeff"));
  }
}

TEST_F(DeviceId, NoSourceAnswersTheEmptyStringWithoutReadingTheId) {
  // A full sixteen-byte identifier is scripted here, so the empty answer can only come from the
  // source, not from missing bytes.
  AnswerId(SystemIdentificationSource::None, AscendingFromA0(16));
  auto call = Call(u"getDeviceID");
  ASSERT_TRUE(call->IsResolved());
  EXPECT_EQ(call->Value(), JSValue(u""));
  using C = SystemIdentificationCallKind;
  // The whole log is compared: the publisher query, then the source, and no recorded step after
  // them.
  EXPECT_EQ(SystemIdentificationService::Instance().Log().Kinds(),
            (std::vector{C::GetSystemIdForPublisher, C::Source}));
  EXPECT_TRUE(DataReaderService::Instance().Log().Kinds().empty());
}

TEST_F(DeviceId, ShortBufferIsRejected) {
  // Fifteen bytes is one short of a GUID. An empty buffer from a real source is rejected too,
  // unlike the None source, which resolves with the empty string.
  for (std::size_t length : {15u, 1u, 0u}) {
    SCOPED_TRACE(length);
    AnswerId(SystemIdentificationSource::Uefi, AscendingFromA0(length));
    // A fatal check inside ExpectRejected leaves only that helper, so the loop still goes on to
    // the remaining lengths.
    ExpectRejected(*Call(u"getDeviceID"), Windows::Foundation::HResult::Bounds,
                   u"The operation attempted to access data outside the valid range");
  }
}

TEST_F(DeviceId, EachCallAsksThePlatformAgain) {
  AnswerId(SystemIdentificationSource::Tpm, AscendingFromA0(16));
  EXPECT_EQ(Call(u"getDeviceID")->Value(), JSValue(kA0ToAF));
  // Always replaces the earlier scripted answer, so an identifier remembered from the first call
  // would show up here as the old text.
  AnswerId(SystemIdentificationSource::Registry, std::vector<std::uint8_t>(16, 0x0F));
  EXPECT_EQ(Call(u"getDeviceID")->Value(), JSValue(u"0f0f0f0f-0f0f-0f0f-0f0f-0f0f0f0f0f0f"));
  // With any other source this empty identifier would be rejected as too short.
  AnswerId(SystemIdentificationSource::None, {});
  EXPECT_EQ(Call(u"getDeviceID")->Value(), JSValue(u""));
  // The log runs on through the whole test: three queries are counted, yet the third call made no
  // reader because its source was None.
  auto calls = SystemIdentificationService::Instance().Log().Kinds();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), SystemIdentificationCallKind::GetSystemIdForPublisher), 3);
  EXPECT_EQ(DataReaderService::Instance().Log().Kinds().size(), 4u);  // two readers made, one GUID read from each
}

using DeviceName = UtilsTest;

TEST_F(DeviceName, AnswersTheNameUnchanged) {
  // An empty name is an answer and not a failure, spaces and the tab must survive untrimmed, and
  // U+1F4BB takes two UTF-16 units that must stay together.
  const std::u16string names[] = {u"Kitchen-PC", u"", u"  two  spaces\t", u"Zo\u00eb\u2019s \U0001F4BB"};
  for (std::u16string const& name : names) {
    AnswerName(name);
    auto call = Call(u"getDeviceName");
    ASSERT_TRUE(call->IsResolved());
    EXPECT_EQ(call->Value(), JSValue(name));
  }
  using C = DeviceInformationCallKind;
  auto calls = DeviceInformationService::Instance().Log().Kinds();
  // The four are the loop's four names; counting one kind leaves the other recorded calls out.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), C::Create), 4);  // a new device object per call
}

TEST_F(UtilsTest, ArgumentsOfTheIdentityMethodsAreDropped) {
  AnswerId(SystemIdentificationSource::Tpm, AscendingFromA0(16));
  AnswerName(u"box");
  // The last two values are not argument lists at all, and the methods must still resolve.
  const JSValue argumentLists[] = {JSValue::Array({}), JSValue::Array({u"x", 5, JSValue::Array({true})}), JSValue(),
                                   JSValue(u"x")};
  for (JSValue const& arguments : argumentLists) {
    EXPECT_EQ(Call(u"getDeviceID", arguments)->Value(), JSValue(kA0ToAF));
    EXPECT_EQ(Call(u"getDeviceName", arguments)->Value(), JSValue(u"box"));
  }
}
