// A failure of any platform call rejects the promise with the error record
// that carries the platform's code and message: never a fallback answer,
// never a clipboard call resolved false.
#include <functional>

#include "tests/utils/UtilsFixture.h"

using namespace Microsoft::ReactNative;
using namespace utils_test;
using Windows::Foundation::String;

namespace {

struct FailureCase {
  const char* name;
  std::u16string_view method;
  std::function<void(std::int32_t, String)> fail;
};

void PrintTo(FailureCase const& c, std::ostream* os) { *os << c.name; }

class PlatformFailure : public UtilsTest, public testing::WithParamInterface<FailureCase> {};

SystemIdentificationService& Identification() { return SystemIdentificationService::Instance(); }
DataReaderService& Reader() { return DataReaderService::Instance(); }
DeviceInformationService& Device() { return DeviceInformationService::Instance(); }
ClipboardService& Clip() { return ClipboardService::Instance(); }

}  // namespace

TEST_P(PlatformFailure, RejectsWithThePlatformsCodeAndMessage) {
  AnswerId(SystemIdentificationSource::Tpm, AscendingFromA0(16));
  AnswerName(u"box");
  const std::int32_t code = static_cast<std::int32_t>(0x80070015);
  const std::u16string message = u"not ready: " + Windows::Foundation::ToUtf16(GetParam().name);
  GetParam().fail(code, message);

  auto call = Call(GetParam().method, JSValue::Array({u"text"}));
  ExpectRejected(*call, code, message);
  EXPECT_EQ(call->Value().Find(u"nativeStackWindows")->Type(), JSValueType::String);
  EXPECT_TRUE(ClipboardService::Instance().Text().IsNull());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PlatformFailure,
    testing::Values(FailureCase{"GetSystemIdForPublisher", u"getDeviceID",
                                [](auto code, auto message) {
                                  FailEvery(Identification().GetSystemIdForPublisher, code, message);
                                }},
                    FailureCase{"Source", u"getDeviceID",
                                [](auto code, auto message) { FailEvery(Identification().Source, code, message); }},
                    FailureCase{"Id", u"getDeviceID",
                                [](auto code, auto message) { FailEvery(Identification().Id, code, message); }},
                    FailureCase{"FromBuffer", u"getDeviceID",
                                [](auto code, auto message) { FailEvery(Reader().FromBuffer, code, message); }},
                    FailureCase{"ReadGuid", u"getDeviceID",
                                [](auto code, auto message) { FailEvery(Reader().ReadGuid, code, message); }},
                    FailureCase{"DeviceInformationCreation", u"getDeviceName",
                                [](auto code, auto message) { FailEvery(Device().Create, code, message); }},
                    FailureCase{"FriendlyName", u"getDeviceName",
                                [](auto code, auto message) { FailEvery(Device().FriendlyName, code, message); }},
                    FailureCase{"PackageCreation", u"setClipboardString",
                                [](auto code, auto message) { FailEvery(Clip().CreatePackage, code, message); }},
                    FailureCase{"SetText", u"setClipboardString",
                                [](auto code, auto message) { FailEvery(Clip().SetText, code, message); }},
                    FailureCase{"SetContent", u"setClipboardString",
                                [](auto code, auto message) { FailEvery(Clip().SetContent, code, message); }}),
    [](testing::TestParamInfo<FailureCase> const& tc) { return std::string(tc.param.name); });

TEST_F(UtilsTest, RefusedClipboardStopsAtTheFailingStep) {
  FailEvery(Clip().SetText, Windows::Foundation::HResult::AccessDenied, u"denied");
  ExpectRejected(*Call(u"setClipboardString", JSValue::Array({u"text"})), Windows::Foundation::HResult::AccessDenied,
                 u"denied");
  EXPECT_EQ(ClipboardService::Instance().Calls(),
            (std::vector{ClipboardCallKind::CreatePackage, ClipboardCallKind::SetText}));
}
