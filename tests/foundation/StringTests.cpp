/*
 * Checks basic rules of the foundation types: a null string differs from an empty one, text
 * survives conversion between UTF-16 and UTF-8, a failed object conversion throws, and the clock
 * can be set to a fixed time and released again.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

using namespace Windows::Foundation;

TEST(PlatformString, NullIsNotEmpty) {
  EXPECT_TRUE(String().IsNull());
  EXPECT_FALSE(String(u"").IsNull());
  EXPECT_NE(String(), String(u""));
  EXPECT_EQ(String().View(), u"");
}

TEST(PlatformString, Utf8RoundTripKeepsCodePoints) {
  std::u16string text = u"a\u00e9\u4e2d\U0001F600\t\n";
  EXPECT_EQ(ToUtf16(ToUtf8(text)), text);
  // A lone surrogate has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD, so only well-formed
  // text survives the round trip.
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(PlatformObject, StrictConversionFailsWithNoInterface) {
  struct A : Object {};
  struct B : Object {};
  std::shared_ptr<Object> a = std::make_shared<A>();
  EXPECT_NE(As<A>(a), nullptr);
  try {
    As<B>(a);
    FAIL();
  } catch (HResultError const& e) {
    EXPECT_EQ(e.Code(), HResult::NoInterface);
  }
  // A null object is not a failed conversion: it gives null and does not throw.
  EXPECT_EQ(As<B>(std::shared_ptr<Object>()), nullptr);
}

TEST(PlatformClock, SetTimeIsAnsweredUntilReset) {
  DateTime noon = MakeUtc(2026, 12, 27, 12, 0, 0, std::chrono::milliseconds(700));
  SystemClock::Set(noon);
  EXPECT_EQ(SystemClock::now(), noon);
  // The floor drops the 700 milliseconds, leaving the Unix time of noon UTC in whole seconds.
  EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(noon.time_since_epoch()).count(), 1798372800);
  // The set time is shared by the whole process, so it has to be released for the tests that
  // follow.
  SystemClock::Reset();
  EXPECT_NE(SystemClock::now(), noon);
}
