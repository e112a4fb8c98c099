// The module's JavaScript surface: its four promise methods, how "connect"
// reads its arguments, and the error record of a rejection.
#include <gtest/gtest.h>

#include "modules/vpn/RNIpSecVpn.h"
#include "tests/vpn/VpnFixture.h"

using namespace quorvel::testing;
using Microsoft::ReactNative::MethodReturnType;
using StandIn::Reply;
using Windows::Foundation::As;
using Windows::Foundation::String;
using Windows::Networking::Vpn::VpnCall;

namespace {

class Registration : public VpnModuleTest {};

TEST_F(Registration, AddsFourPromiseMethodsInOrderAndNothingElse) {
  ASSERT_EQ(builder.Methods().size(), 4u);
  std::u16string_view const names[] = {u"connect", u"disconnect", u"remove", u"getStatus"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(builder.Methods()[i].name.View(), names[i]);
    EXPECT_EQ(builder.Methods()[i].returnType, MethodReturnType::Promise);
  }
  EXPECT_EQ(builder.OtherRegistrations(), 0);
  EXPECT_TRUE(vpn.Log().Calls().empty()) << "creating the module calls no platform service";
}

TEST_F(Registration, EachProviderCallMakesItsOwnModuleObject) {
  RecordingModuleBuilder otherBuilder;
  auto other = quorvel::RNIpSecVpnProvider(otherBuilder);
  ASSERT_NE(As<quorvel::RNIpSecVpn>(module), nullptr);
  ASSERT_NE(module, other);
  // An error during the first attempt leaves this object's loop marked as
  // running; the other object knows nothing of it.
  vpn.Connect.Then(Reply<VpnManagementErrorStatus>::Error(Windows::Foundation::HResult::Fail, u"down"));
  Rejected(Connect());
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(1, 1));
  EXPECT_EQ(Resolved(otherBuilder.Call(u"getStatus", JSValue::Array({}))), StatusValue(0, -1));
  // The returned object is the one the delegates act on.
  auto direct = As<quorvel::RNIpSecVpn>(module)->GetStatus();
  ASSERT_TRUE(direct.IsCompleted());
  EXPECT_EQ(direct.Result().state, 1);
  EXPECT_EQ(direct.Result().timestamp, 1);
}

TEST_F(Registration, ARunningOperationKeepsItsModuleObjectAlive) {
  vpn.Connect.Then(StandIn::Reply<VpnManagementErrorStatus>::Hold());
  std::weak_ptr<Windows::Foundation::Object> watch;
  std::shared_ptr<PromiseCall> connect;
  {
    RecordingModuleBuilder host;
    auto created = quorvel::RNIpSecVpnProvider(host);
    watch = created;
    connect = WatchedCall(host, u"connect", CanaryConnectArguments(u"s"));
  }  // the host lets go of the module and its delegates
  EXPECT_FALSE(watch.expired());
  vpn.Connect.TakeHeld().Complete(VpnManagementErrorStatus::Ok);
  EXPECT_EQ(Resolved(connect), JSValue(true));
  EXPECT_TRUE(watch.expired());
}

// One set of "connect" arguments with the text expected for each. An unquoted null means a null
// string, while a pair of quotes with nothing between them means an empty one; the two are
// different outcomes.
struct ArgumentCase {
  char const* name;
  JSValue arguments;
  std::string server, user, password;  // as traced: quoted text or null
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(ArgumentCase const& c, std::ostream* out) { *out << c.name; }

class ConnectArguments : public VpnModuleTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ConnectArguments, ReachTheProfileAndCredentialAsRead) {
  ArgumentCase const& c = GetParam();
  ASSERT_EQ(Resolved(Call(u"connect", c.arguments)), JSValue(true));
  auto appends = vpn.Log().Calls(VpnCallKind::StringListAppend);
  EXPECT_TRUE(
      std::any_of(appends.begin(), appends.end(), [&](VpnCall const& call) { return call.written == c.server; }));
  // The credential keeps no call record: what its trace shows of the password is the behaviour.
  auto lines = StandIn::Trace::Lines();
  auto has = [&](std::string const& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(has("PasswordCredential.UserName = " + c.user));
  EXPECT_TRUE(has("PasswordCredential.Password = " + std::string(c.password == "null" ? "null" : "(withheld)")));
  if (c.password != "null") {
    EXPECT_EQ("\"" + vpn.LastCredential()->Password().ToUtf8() + "\"", c.password);
  }
}

JSValue Object() { return JSValue(JSValue::ObjectType{{u"k", 1}}); }

INSTANTIATE_TEST_SUITE_P(
    Readings, ConnectArguments,
    ::testing::Values(ArgumentCase{"ThreeStrings", JSValue::Array({u"a.example", u"bob", u"pw"}), "\"a.example\"",
                                   "\"bob\"", "\"pw\""},
                      ArgumentCase{"TwoLeaveThePasswordNull", JSValue::Array({u"a.example", u"bob"}), "\"a.example\"",
                                   "\"bob\"", "null"},
                      ArgumentCase{"NoneAreNull", JSValue::Array({}), "null", "null", "null"},
                      ArgumentCase{"NotAnArrayIsThreeNulls", JSValue(u"a.example"), "null", "null", "null"},
                      ArgumentCase{"AnObjectIsThreeNulls", Object(), "null", "null", "null"},
                      ArgumentCase{"ExtraItemsAreDropped", JSValue::Array({u"a", u"b", u"c", u"d", Object()}), "\"a\"",
                                   "\"b\"", "\"c\""},
                      ArgumentCase{"NullBooleanNumberAsText", JSValue::Array({nullptr, true, 5}), "\"\"", "\"true\"",
                                   "\"5\""},
                      ArgumentCase{"DoubleObjectArrayAsText", JSValue::Array({2.5, Object(), JSValue::Array({1})}),
                                   "\"2.5\"", "\"\"", "\"\""},
                      ArgumentCase{"EmptyTextStaysEmpty", JSValue::Array({u"", u"", u""}), "\"\"", "\"\"", "\"\""}),
    [](auto const& testCase) { return std::string(testCase.param.name); });

TEST_F(Registration, MethodsWithoutParametersIgnoreTheirArguments) {
  JSValue const withArguments = JSValue::Array({1, u"x", JSValue::Array({2, Object()}), Object()});
  for (JSValue const& arguments : {JSValue::Array({}), withArguments, JSValue(u"not an array")}) {
    EXPECT_EQ(Resolved(Call(u"getStatus", arguments)), StatusValue(0, -1));
    EXPECT_EQ(Resolved(Call(u"disconnect", arguments)), JSValue(false));
    EXPECT_EQ(Resolved(Call(u"remove", arguments)), JSValue(false));
  }
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Disconnect) + vpn.Log().Count(VpnCallKind::DeleteProfile), 0);
}

TEST_F(Registration, RejectionIsTheErrorRecordWithFourKeysInOrder) {
  // The profile has the right name but the wrong kind, so the lookup fails on the kind even where
  // the name would match.
  vpn.StorePlugIn(u"Brenvo");
  auto call = Call(u"getStatus");
  ASSERT_TRUE(call->WaitSettled());
  ASSERT_TRUE(call->IsRejected());
  ASSERT_EQ(call->Arguments().AsArray().size(), 1u);
  // Held in a local because the record below refers into it.
  JSValue const value = call->Value();
  auto const& record = value.AsObject();
  ASSERT_EQ(record.size(), 4u);
  // Fields are checked by position, and the fixture's Rejected relies on the same order when it
  // reads code and message from the first two entries.
  EXPECT_EQ(record[0], (std::pair<std::u16string, JSValue>{u"code", u"-2147467262"}));  // no such interface
  EXPECT_EQ(record[1].first, u"message");
  EXPECT_FALSE(record[1].second.AsString().empty());
  EXPECT_EQ(record[2], (std::pair<std::u16string, JSValue>{u"userInfo", nullptr}));
  EXPECT_EQ(record[3].first, u"nativeStackWindows");
  EXPECT_EQ(record[3].second.Type(), Microsoft::ReactNative::JSValueType::String);
}

}  // namespace
