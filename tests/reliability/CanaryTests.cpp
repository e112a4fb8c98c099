// The canary check itself: it finds a canary planted on purpose in every form
// and every place it scans, lets the user name stand where the stand-in says
// whom a credential is for, and finds nothing after a real connect, whose
// password only the stand-in VPN service's credential store holds.
#include <gtest/gtest.h>

#include "platform/foundation/HResultError.h"
#include "platform/standin/Trace.h"
#include "platform/vpn/VpnService.h"
#include "tests/reliability/StandIns.h"
#include "tests/support/Canary.h"

using namespace reliability;
using quorvel::testing::Canary;
using quorvel::testing::FindCanary;
using quorvel::testing::TheCanary;
using StandIn::Reply;
using Windows::Foundation::ToUtf8;
using Status = Windows::Networking::Vpn::VpnManagementErrorStatus;

namespace {

std::string LittleEndianBytes(std::u16string const& text) {
  std::string bytes;
  for (char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

std::u16string Widened(std::string const& bytes) {
  std::u16string text;
  for (char byte : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(byte));
  return text;
}

std::u16string AsciiHead(std::u16string const& secret) {
  return secret.substr(0, secret.find(u'-', secret.find(u'-') + 1));
}

struct Planted {
  char const* name;
  std::vector<std::string> trace;
  std::vector<JSValue> values;
  std::size_t hits;
};

std::vector<Planted> PlantedCases(Canary const& c) {
  std::string const password = ToUtf8(c.password);
  JSValue const record(JSValue::ObjectType{{u"code", u"-2147024891"}, {u"message", u"refused " + c.password}});
  return {
      {"PasswordInTheTrace", {"VpnManagementAgent.Connect(" + password + ")"}, {}, 1},
      {"PasswordAsUtf16BytesInTheTrace", {"credential " + LittleEndianBytes(c.password)}, {}, 1},
      {"PasswordsAsciiHeadInTheTrace", {"credential " + ToUtf8(AsciiHead(c.password)) + "-???"}, {}, 1},
      {"UserNameOutsideACredentialLine", {"Launcher.LaunchUriAsync(\"" + ToUtf8(c.userName) + "\")"}, {}, 1},
      {"PasswordInAnErrorRecord", {}, {JSValue::Array({record})}, 1},
      {"PasswordAsWidenedBytesInAResult", {}, {JSValue::Array({JSValue(Widened(password))})}, 1},
      {"UserNameAsAPropertyName", {}, {JSValue(JSValue::ObjectType{{c.userName, true}})}, 1},
      {"UserNameWhereTheStandInNamesTheCredentialsUser",
       {"PasswordCredential.UserName = \"" + ToUtf8(c.userName) + "\""},
       {},
       0},
  };
}

TEST(CanaryCheck, FindsACanaryPlantedInEveryFormAndPlace) {
  Canary const& canary = TheCanary();
  for (Planted const& planted : PlantedCases(canary))
    EXPECT_EQ(FindCanary(canary, planted.trace, planted.values).size(), planted.hits) << planted.name;
}

TEST(CanaryCheck, EveryConnectUsesANewRandomCanaryWithCharactersBeyondAscii) {
  Canary const& canary = TheCanary();
  EXPECT_NE(canary.userName, canary.password);
  EXPECT_EQ(canary.password.size(), AsciiHead(canary.password).size() + 5);  // "-", "ß", "€" and a surrogate pair
  EXPECT_EQ(AsciiHead(canary.password).size(), 19u);
}

class CanaryThroughTheModule : public ::testing::Test {
 protected:
  CanaryThroughTheModule() {
    ResetStandIns();
    module = MakeVpnModule();
  }
  ~CanaryThroughTheModule() override { ResetStandIns(); }

  std::unique_ptr<Module> module;
  Windows::Networking::Vpn::VpnService& vpn = Windows::Networking::Vpn::VpnService::Instance();
};

TEST_F(CanaryThroughTheModule, AConnectLeavesThePasswordInTheCredentialStoreAlone) {
  vpn.Connect.OnCall([](auto const& call) {
    return call.number < 3 ? Reply<Status>(Status::UserNamePassword)
                           : Reply<Status>::Error(Windows::Foundation::HResult::AccessDenied, u"authentication failed");
  });
  auto connect = quorvel::testing::WatchedCall(module->builder, u"connect", CanaryConnectArguments(u"vpn.example.net"));
  ASSERT_TRUE(connect->WaitSettled());
  ASSERT_TRUE(connect->IsRejected());
  EXPECT_EQ(vpn.LastCredential()->Password().View(), TheCanary().password);
  EXPECT_TRUE(quorvel::testing::ScanForCanary().empty());
}

TEST_F(CanaryThroughTheModule, TheCheckCatchesAPasswordThatReachesJavaScriptOrTheTrace) {
  // A platform that puts the password into its error message, and a trace
  // line that holds it: both planted here on purpose.
  vpn.Connect.Always(Reply<Status>::Error(Windows::Foundation::HResult::Fail, u"bad password " + TheCanary().password));
  StandIn::Trace::Record("planted " + ToUtf8(TheCanary().password));
  auto connect = quorvel::testing::WatchedCall(module->builder, u"connect", CanaryConnectArguments(u"vpn.example.net"));
  ASSERT_TRUE(connect->WaitSettled());
  auto hits = quorvel::testing::ScanForCanary();
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].where, "the stand-in's trace (password)");
  EXPECT_EQ(hits[1].where, "a record written to JavaScript.message (password)");
  // Seen; now leave nothing for the check at the end of this test.
  quorvel::testing::ForgetCanaryFindings();
  StandIn::Trace::Reset();
}

}  // namespace
