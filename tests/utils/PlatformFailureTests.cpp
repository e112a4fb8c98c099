// A failure of a platform call stops the operation at the failing step. That
// each platform call's failure rejects the promise with the error record of
// the platform's code and message, never a fallback answer, is one row each
// of the fault matrix in tests/reliability.
#include "tests/utils/UtilsFixture.h"

using namespace Microsoft::ReactNative;
using namespace utils_test;

TEST_F(UtilsTest, RefusedClipboardStopsAtTheFailingStep) {
  FailEvery(ClipboardService::Instance().SetText, Windows::Foundation::HResult::AccessDenied, u"denied");
  ExpectRejected(*Call(u"setClipboardString", JSValue::Array({u"text"})), Windows::Foundation::HResult::AccessDenied,
                 u"denied");
  EXPECT_EQ(ClipboardService::Instance().Log().Kinds(),
            (std::vector{ClipboardCallKind::CreatePackage, ClipboardCallKind::SetText}));
}
