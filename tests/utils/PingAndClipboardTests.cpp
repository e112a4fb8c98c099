// "getPing" answers 1000 whatever it is given and asks no one;
// "setClipboardString" puts the argument's text on the clipboard and resolves
// true.
#include <algorithm>

#include "platform/standin/Trace.h"
#include "tests/utils/UtilsFixture.h"

using namespace Microsoft::ReactNative;
using namespace utils_test;
using Windows::Foundation::String;

namespace {

// Builds an object with a single property, so that a table row can hold it in one expression.
JSValue Obj(std::u16string key, JSValue value) {
  return JSValue(JSValue::ObjectType{{std::move(key), std::move(value)}});
}

// One row of the table: the argument list as JavaScript passes it and the text expected on the
// clipboard. The name becomes part of the test's name, so it must be unique and consist of
// letters, digits or underscores.
struct ClipboardCase {
  const char* name;
  JSValue arguments;
  std::u16string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClipboardCase. Failure messages then show the row's name instead of a dump of its fields.
void PrintTo(ClipboardCase const& c, std::ostream* os) { *os << c.name; }

// Each row runs as a test of its own with a fresh SetUp, so the clipboard and its log are reset
// between rows. The exact log comparison in the test depends on that.
class ClipboardArguments : public UtilsTest, public testing::WithParamInterface<ClipboardCase> {};

}  // namespace

TEST_F(UtilsTest, PingIsAThousandForAnyArgumentsAndCallsNothing) {
  // Host name, empty text, address, number, two elements, null and a value that is no list: the
  // answer may depend on none of them.
  const JSValue argumentLists[] = {JSValue::Array({}),        JSValue::Array({u"example.org"}),
                                   JSValue::Array({u""}),     JSValue::Array({u"203.0.113.7"}),
                                   JSValue::Array({42}),      JSValue::Array({u"a", u"b"}),
                                   JSValue::Array({nullptr}), JSValue(u"not a list")};
  for (JSValue const& arguments : argumentLists) {
    auto call = Call(u"getPing", arguments);
    ASSERT_TRUE(call->IsResolved());
    // Comparing the whole argument list also proves that resolve received exactly one element,
    // which a look at Value() alone would leave less plain.
    EXPECT_EQ(call->Arguments(), JSValue::Array({std::int64_t{1000}}));
  }
  // The logs were emptied in SetUp and keep growing through the loop, so one look at the end
  // covers all eight calls.
  EXPECT_TRUE(SystemIdentificationService::Instance().Log().Kinds().empty());
  EXPECT_TRUE(DataReaderService::Instance().Log().Kinds().empty());
  EXPECT_TRUE(DeviceInformationService::Instance().Log().Kinds().empty());
  EXPECT_TRUE(ClipboardService::Instance().Log().Kinds().empty());
}

TEST_P(ClipboardArguments, PutTheTextOnTheClipboardAndResolveTrue) {
  auto call = Call(u"setClipboardString", GetParam().arguments);
  ASSERT_TRUE(call->IsResolved());
  // The element must be the boolean true, also for rows whose argument was missing or not a list.
  EXPECT_EQ(call->Arguments(), JSValue::Array({true}));
  EXPECT_EQ(ClipboardService::Instance().Text(), String(GetParam().text));
  using C = ClipboardCallKind;
  // For rows that expect an empty text, the text by itself would not prove that anything was set.
  // The ordered log does: a package is made, given its text, and only then handed to the
  // clipboard.
  EXPECT_EQ(ClipboardService::Instance().Log().Kinds(), (std::vector{C::CreatePackage, C::SetText, C::SetContent}));
}

// No argument reaches the package as a null text, which the platform's
// strings turn into the empty text.
INSTANTIATE_TEST_SUITE_P(Cases, ClipboardArguments,
                         testing::Values(ClipboardCase{"Text", JSValue::Array({u"hello"}), u"hello"},
                                         ClipboardCase{"Empty", JSValue::Array({u""}), u""},
                                         ClipboardCase{"Number", JSValue::Array({42}), u"42"},
                                         ClipboardCase{"Fraction", JSValue::Array({2.5}), u"2.5"},
                                         ClipboardCase{"True", JSValue::Array({true}), u"true"},
                                         ClipboardCase{"Null", JSValue::Array({nullptr}), u""},
                                         ClipboardCase{"Object", JSValue::Array({Obj(u"k", u"v")}), u""},
                                         ClipboardCase{"Array", JSValue::Array({JSValue::Array({u"x"})}), u""},
                                         ClipboardCase{"OnlyTheFirstOfTwo", JSValue::Array({u"a", u"b"}), u"a"},
                                         ClipboardCase{"BreaksTabsAndNonAscii",
                                                       JSValue::Array({u"l1\r\nl2\n\tt \u00e9\u4e2d\U0001F600"}),
                                                       u"l1\r\nl2\n\tt \u00e9\u4e2d\U0001F600"},
                                         ClipboardCase{"NoArgument", JSValue::Array({}), u""},
                                         ClipboardCase{"NotAList", JSValue(u"x"), u""}),
                         [](testing::TestParamInfo<ClipboardCase> const& tc) { return std::string(tc.param.name); });

TEST_F(UtilsTest, EveryClipboardCallMakesAFreshPackage) {
  // Both promises are dropped. That is fine here because the work is finished before Call returns,
  // so the clipboard can be read straight afterwards.
  Call(u"setClipboardString", JSValue::Array({u"first"}));
  // The trace search below looks for the first six characters of this text, so a line that shows
  // even a shortened form of it fails.
  Call(u"setClipboardString", JSValue::Array({u"s3cret-second"}));
  EXPECT_EQ(ClipboardService::Instance().Text(), String(u"s3cret-second"));
  // What is copied may be a secret: the platform's trace never shows it.
  for (std::string const& line : StandIn::Trace::Lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
  auto calls = ClipboardService::Instance().Log().Kinds();
  // Two calls must make two packages; a package kept and refilled by the module would count only
  // once.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), ClipboardCallKind::CreatePackage), 2);
}
