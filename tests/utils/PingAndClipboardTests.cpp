// "getPing" answers 1000 whatever it is given and asks no one;
// "setClipboardString" puts the argument's text on the clipboard and resolves
// true.
#include <algorithm>

#include "tests/utils/UtilsFixture.h"

using namespace Microsoft::ReactNative;
using namespace utils_test;
using Windows::ApplicationModel::DataTransfer::ClipboardStandIn;
using Windows::Foundation::String;
using Windows::Security::ExchangeActiveSyncProvisioning::EasClientDeviceInformationStandIn;
using Windows::Storage::Streams::DataReaderStandIn;
using Windows::System::Profile::SystemIdentificationStandIn;

namespace {

JSValue Obj(std::u16string key, JSValue value) {
  return JSValue(JSValue::ObjectType{{std::move(key), std::move(value)}});
}

struct ClipboardCase {
  const char* name;
  JSValue arguments;
  std::u16string text;
};

void PrintTo(ClipboardCase const& c, std::ostream* os) { *os << c.name; }

class ClipboardArguments : public UtilsTest, public testing::WithParamInterface<ClipboardCase> {};

}  // namespace

TEST_F(UtilsTest, PingIsAThousandForAnyArgumentsAndCallsNothing) {
  const JSValue argumentLists[] = {JSValue::Array({}),        JSValue::Array({u"example.org"}),
                                   JSValue::Array({u""}),     JSValue::Array({u"203.0.113.7"}),
                                   JSValue::Array({42}),      JSValue::Array({u"a", u"b"}),
                                   JSValue::Array({nullptr}), JSValue(u"not a list")};
  for (JSValue const& arguments : argumentLists) {
    auto call = Call(u"getPing", arguments);
    ASSERT_TRUE(call->IsResolved());
    EXPECT_EQ(call->Arguments(), JSValue::Array({std::int64_t{1000}}));
  }
  EXPECT_TRUE(SystemIdentificationStandIn::Calls().empty());
  EXPECT_TRUE(DataReaderStandIn::Calls().empty());
  EXPECT_TRUE(EasClientDeviceInformationStandIn::Calls().empty());
  EXPECT_TRUE(ClipboardStandIn::Calls().empty());
}

TEST_P(ClipboardArguments, PutTheTextOnTheClipboardAndResolveTrue) {
  auto call = Call(u"setClipboardString", GetParam().arguments);
  ASSERT_TRUE(call->IsResolved());
  EXPECT_EQ(call->Arguments(), JSValue::Array({true}));
  EXPECT_EQ(ClipboardStandIn::Text(), String(GetParam().text));
  using C = ClipboardStandIn::Call;
  EXPECT_EQ(ClipboardStandIn::Calls(), (std::vector{C::CreatePackage, C::SetText, C::SetContent}));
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
  Call(u"setClipboardString", JSValue::Array({u"first"}));
  Call(u"setClipboardString", JSValue::Array({u"second"}));
  EXPECT_EQ(ClipboardStandIn::Text(), String(u"second"));
  auto calls = ClipboardStandIn::Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), ClipboardStandIn::Call::CreatePackage), 2);
}
