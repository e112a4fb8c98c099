/*
 * Checks the foundation types that the rest of the platform code builds on: the null state of
 * String, conversion between UTF-8 and UTF-16, casts between objects, and the replaceable system
 * clock. The conversions are compared as exact code units, with ill-formed input turned into
 * U+FFFD instead of an error. The clock is state shared by the process, so the test that sets it
 * also resets it.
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
  // Viewing a null string is allowed and gives an empty view, so View alone cannot tell the two
  // apart.
  EXPECT_EQ(String().View(), u"");
}

TEST(PlatformString, Utf8RoundTripKeepsCodePoints) {
  std::u16string text = u"a\u00e9\u4e2d\U0001F600\t\n";
  EXPECT_EQ(ToUtf16(ToUtf8(text)), text);
  // A high surrogate without its partner has no UTF-8 form; it becomes the three bytes of U+FFFD.
  EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

// E2 82 is a valid start of a sequence and gives one replacement, while in E0 80 AF the 80 cannot
// follow E0, so each of the three bytes gives its own.
TEST(PlatformString, Utf8DecodingReplacesEachMaximalIllFormedSubpartOnce) {
  std::u16string const R(1, u'\uFFFD');
  struct Case {
    char const* name;
    std::string_view utf8;
    std::u16string text;
  } const cases[] = {
      {"overlong NUL", "\xC0\x80", R + R},
      {"overlong slash", "\xE0\x80\xAF", R + R + R},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", R + R + R + R},
      {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
      {"no lead byte F5", "\xF5\x80\x80\x80", R + R + R + R},
      {"encoded surrogate", "\xED\xA0\x80", R + R + R},
      {"truncated three-byte", "\xE2\x82", R},
      {"truncated three-byte before ASCII",
       "\xE2\x82"
       "A",
       R + u"A"},
      {"truncated four-byte at the end", "x\xF0\x9F\x98", u"x" + R},
      {"lone continuation bytes", "\x80\xBF", R + R},
      {"the standard's worked example",
       "a\xF1\x80\x80\xE1\x80\xC2"
       "b\x80"
       "c\x80\xBF"
       "d",
       u"a" + R + R + R + u"b" + R + u"c" + R + R + u"d"},
      {"largest of each length", "\x7F\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\x7F\u07FF\uFFFF\U0010FFFF"},
      {"smallest of each length", std::string_view("\0\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", 10),
       std::u16string(1, u'\0') + u"\u0080\u0800\U00010000"},
      {"last before and first after the surrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000"},
  };
  for (Case const& c : cases) EXPECT_EQ(ToUtf16(c.utf8), c.text) << c.name;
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
  // A null pointer is not a failed cast: it passes through as null without throwing.
  EXPECT_EQ(As<B>(std::shared_ptr<Object>()), nullptr);
}

TEST(PlatformClock, SetTimeIsAnsweredUntilReset) {
  DateTime noon = MakeUtc(2026, 12, 27, 12, 0, 0, std::chrono::milliseconds(700));
  SystemClock::Set(noon);
  EXPECT_EQ(SystemClock::now(), noon);
  // The 700 milliseconds are floored away, leaving whole seconds since 1970.
  EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(noon.time_since_epoch()).count(), 1798372800);
  SystemClock::Reset();
  EXPECT_NE(SystemClock::now(), noon);
}
