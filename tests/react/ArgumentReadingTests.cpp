// How a delegate reads its arguments: by position, missing ones null, other
// types as text, extra items dropped, and only from an array.
#include <gtest/gtest.h>

#include "platform/react/IJSValueReader.h"
#include "platform/react/JSValueReader.h"

using namespace Microsoft::ReactNative;
using Managed::JSValueReader;
using Windows::Foundation::String;

namespace {

// One row of the table below: the value handed to the reader and the two strings expected out of
// it. A default `String()` stands for an expected null, `u""` for an expected empty string.
struct ReadCase {
  const char* name;
  JSValue arguments;
  String first, second;
};

// googletest finds this overload through the argument's namespace and prints the case's name in a
// failure in place of the struct's raw bytes.
void PrintTo(ReadCase const& c, std::ostream* os) { *os << c.name; }

// Builds an object with exactly one property, enough to stand as a nested item.
JSValue Obj(std::u16string key, JSValue value) {
  return JSValue(JSValue::ObjectType{{std::move(key), std::move(value)}});
}

class ReadArgs : public testing::TestWithParam<ReadCase> {};

}  // namespace

TEST_P(ReadArgs, TwoStrings) {
  ReadCase const& c = GetParam();
  JSValueTreeReader reader(c.arguments);
  String first, second;
  // The targets start as null strings, so a position that the reader never reaches has to come out
  // as null: `["a"]` gives "a" and null.
  JSValueReader::ReadArgs(reader, first, second);
  EXPECT_EQ(first, c.first);
  EXPECT_EQ(second, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadArgs,
    testing::Values(ReadCase{"Strings", JSValue::Array({u"a", u"b"}), u"a", u"b"},
                    ReadCase{"MissingIsNullNotEmpty", JSValue::Array({u"a"}), u"a", String()},
                    ReadCase{"NoArguments", JSValue::Array({}), String(), String()},
                    ReadCase{"NotAnArray", JSValue(u"a"), String(), String()},
                    ReadCase{"NullReadsEmpty", JSValue::Array({nullptr, true}), u"", u"true"},
                    ReadCase{"Numbers", JSValue::Array({5, 2.5}), u"5", u"2.5"},
                    ReadCase{"WholeDoubleHasNoFraction", JSValue::Array({5.0, -0.125}), u"5", u"-0.125"},
                    ReadCase{"ContainersReadEmpty",
                             JSValue::Array({Obj(u"k", JSValue::Array({1, 2})), JSValue::Array({u"x"})}), u"", u""},
                    ReadCase{"ExtraItemsDropped", JSValue::Array({u"a", u"b", u"c", Obj(u"d", 1)}), u"a", u"b"},
                    ReadCase{"KeepsEveryCodeUnit", JSValue::Array({std::u16string(u"\xD800x\U0001F600"), u"\t\n"}),
                             std::u16string(u"\xD800x\U0001F600"), u"\t\n"},
                    ReadCase{"FalseAndBigInteger", JSValue::Array({false, std::int64_t{-9007199254740993}}), u"false",
                             u"-9007199254740993"}),
    [](testing::TestParamInfo<ReadCase> const& tc) { return std::string(tc.param.name); });

// The nested arrays and objects have ends of their own. Stopping at the first of those would leave
// outer items unread, and `GetNextArrayItem` would then answer true.
TEST(SkipArrayToEnd, ReadsNestedItemsAndLeavesTheReaderDone) {
  JSValue arguments = JSValue::Array({Obj(u"a", JSValue::Array({1, Obj(u"b", 2)})), JSValue::Array({})});
  JSValueTreeReader reader(arguments);
  JSValueReader::SkipArrayToEnd(reader);
  EXPECT_FALSE(reader.GetNextArrayItem());
}
