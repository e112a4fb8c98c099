// JSON on the engine's channel: every UTF-16 code unit survives, integers stay
// integers and doubles stay doubles, properties keep their order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/react/js/JsonCodec.h"

using namespace Microsoft::ReactNative;

namespace {

JSValue Text(std::u16string text) { return JSValue(std::move(text)); }

}  // namespace

TEST(JsonCodec, EveryCodeUnitSurvivesAsAsciiText) {
  std::u16string const units[] = {
      u"plain",
      u"caf\u00e9 \u4e2d\u6587",
      u"\U0001F6F0 pair",
      std::u16string(1, char16_t(0xD800)) + u"lone high",
      u"lone low" + std::u16string(1, char16_t(0xDC00)),
      std::u16string{char16_t(0xDC00), char16_t(0xD800)},  // a pair in the wrong order
      std::u16string(u"nul\0inside", 10),
      u"\"quoted\" \\ / \b\f\n\r\t \x1f \x7f",
      u"",
  };
  for (std::u16string const& text : units) {
    std::string json = ToJson(Text(text));
    // Bytes 0x20 to 0x7e are the only ones allowed, so control characters, 0x7f and everything
    // beyond ASCII must leave as escapes. The casts matter where char is signed: byte 0xC3 would
    // otherwise compare as a negative number.
    for (char c : json)
      ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f) << json;
    EXPECT_EQ(ParseJson(json), Text(text)) << json;
  }
  EXPECT_EQ(ToJson(Text(std::u16string(1, char16_t(0xD83D)))), "\"\\ud83d\"");
}

TEST(JsonCodec, ReadsEscapesAsCodeUnitsAndRawTextAsUtf8) {
  // The two escapes differ in letter case and join into one pair: D800 and DC00 together are
  // U+10000. The next line reads half a pair, which has to be kept rather than refused or
  // replaced.
  EXPECT_EQ(ParseJson(R"("\ud800\uDC00\u00e9")"), Text(u"\U00010000\u00e9"));
  EXPECT_EQ(ParseJson(R"("\udfff")"), Text(std::u16string(1, char16_t(0xDFFF))));
  // Raw bytes are decoded, not copied: C3 A9 becomes the single unit 00E9, and F0 9F 9B B0 becomes
  // U+1F6F0, held as the two units D83D DEF0.
  EXPECT_EQ(ParseJson("\"caf\xC3\xA9 \xF0\x9F\x9B\xB0\""), Text(u"caf\u00e9 \U0001F6F0"));
  EXPECT_EQ(ParseJson(R"("\/\"\\\b\f\n\r\t")"), Text(u"/\"\\\b\f\n\r\t"));
}

TEST(JsonCodec, IntegersWithoutFractionOrExponentAreInt64) {
  struct Case {
    char const* json;
    JSValue value;
  } const cases[] = {
      {"0", JSValue(0)},
      {"-1", JSValue(-1)},
      {"1798360215250", JSValue(std::int64_t{1798360215250})},
      {"9223372036854775807", JSValue(std::numeric_limits<std::int64_t>::max())},
      {"-9223372036854775808", JSValue(std::numeric_limits<std::int64_t>::min())},
      {"9223372036854775808", JSValue(9223372036854775808.0)},  // beyond Int64
      {"1.0", JSValue(1.0)},
      {"2.5", JSValue(2.5)},
      {"1e2", JSValue(100.0)},
      {"-3E-2", JSValue(-0.03)},
      {"1e400", JSValue(std::numeric_limits<double>::infinity())},
      {"1e-400", JSValue(0.0)},
  };
  // The text decides the kind and Int64's range decides the rest. 9223372036854775807 still fits,
  // one more is 2^63 and becomes a double, while the minimum stays an integer although its digits
  // without the sign would not fit. Too large an exponent gives infinity and too small a one gives
  // zero; neither is an error.
  for (Case const& c : cases) EXPECT_EQ(ParseJson(c.json), c.value) << c.json;
}

TEST(JsonCodec, NumbersKeepTheirKindThroughTheText) {
  for (JSValue const& value : {JSValue(2.0), JSValue(-0.5), JSValue(1e21), JSValue(5e-324), JSValue(0.1 + 0.2),
                               JSValue(std::int64_t{-1}), JSValue(std::numeric_limits<std::int64_t>::min())}) {
    EXPECT_EQ(ParseJson(ToJson(value)), value) << ToJson(value);
  }
  // The ".0" carries the kind, since "2" alone would be read back as an integer.
  EXPECT_EQ(ToJson(JSValue(2.0)), "2.0");
  // JSON has no spelling for NaN or the infinities, so they become null and cannot take part in
  // the round trip above.
  EXPECT_EQ(ToJson(JSValue(std::nan(""))), "null");
  EXPECT_EQ(ToJson(JSValue(-std::numeric_limits<double>::infinity())), "null");
}

TEST(JsonCodec, ObjectsKeepTheirPropertyOrder) {
  JSValue status(JSValue::ObjectType{{u"state", 1}, {u"timestamp", 3}});
  EXPECT_EQ(ToJson(status), R"({"state":1,"timestamp":3})");
  JSValue reversed(JSValue::ObjectType{{u"timestamp", 3}, {u"state", 1}});
  // The same two properties the other way round give the other text, so the order comes from the
  // object and not from sorting.
  EXPECT_EQ(ToJson(reversed), R"({"timestamp":3,"state":1})");

  JSValue nested = ParseJson(R"( { "z" : [ null , true , false , { } , [ ] ] , "a" : { "y" : 1 , "b" : "x" } } )");
  JSValue expected(JSValue::ObjectType{
      {u"z", JSValue::Array({JSValue(), true, false, JSValue(JSValue::ObjectType{}), JSValue::Array({})})},
      {u"a", JSValue(JSValue::ObjectType{{u"y", 1}, {u"b", u"x"}})}});
  EXPECT_EQ(nested, expected);
  EXPECT_EQ(ParseJson(ToJson(expected)), expected);
}

TEST(JsonCodec, RejectsWhatIsNotOneJsonValue) {
  for (char const* json : {"",
                           " ",
                           "{",
                           "[1,]",
                           "{\"a\"}",
                           "{\"a\":1,}",
                           "01",
                           "-",
                           "1.",
                           ".5",
                           "1e",
                           "+1",
                           "tru",
                           "nul",
                           "\"open",
                           "\"bad \\x escape\"",
                           "\"\\u12\"",
                           "\"\\u12g4\"",
                           "\"raw\ttab\"",
                           "1 2",
                           "{'a':1}",
                           "[1] x"}) {
    EXPECT_THROW(ParseJson(json), JsonError) << json;
  }
  // Unclosed brackets are an error at any depth; the number of them checks that deep nesting ends
  // in a JsonError instead of running out of stack.
  EXPECT_THROW(ParseJson(std::string(100000, '[')), JsonError);
}
