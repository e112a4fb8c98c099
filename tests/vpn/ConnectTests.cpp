// Connect: the profile it creates or updates, the attempt counting with the
// settings page before attempts 11 on, a refused submission, a disconnect
// or an error during the attempts, and the password going nowhere but to
// the platform's connect call.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <thread>

#include "platform/foundation/Dispatcher.h"
#include "tests/vpn/VpnFixture.h"

using namespace quorvel::testing;
using StandIn::Reply;
namespace HResult = Windows::Foundation::HResult;
using Windows::Foundation::String;
using Windows::Networking::Vpn::StoredVpnProfile;
using Windows::Networking::Vpn::VpnAuthenticationMethod;
using Windows::Networking::Vpn::VpnCall;
using Windows::Networking::Vpn::VpnNativeProfileSettings;
using Windows::Networking::Vpn::VpnNativeProtocolType;
using Windows::Networking::Vpn::VpnRoutingPolicyType;
using Status = VpnManagementErrorStatus;

namespace {

// The document a new profile must carry, character for character. Adjacent literals are joined by
// the compiler, so the splits here add no line break. The space at the end of most pieces belongs
// to the document, since it separates an element's name from its xmlns, and one split falls inside
// a closing tag. Rewrapping these lines must keep every character.
constexpr char16_t kEapDocument[] =
    u"<EapHostConfig xmlns=\"http://www.microsoft.com/provisioning/EapHostConfig\"><EapMethod><Type "
    u"xmlns=\"http://www.microsoft.com/provisioning/EapCommon\">26</Type><VendorId "
    u"xmlns=\"http://www.microsoft.com/provisioning/EapCommon\">0</VendorId><VendorType "
    u"xmlns=\"http://www.microsoft.com/provisioning/EapCommon\">0</VendorType><AuthorId "
    u"xmlns=\"http://www.microsoft.com/provisioning/EapCommon\">0</AuthorId></EapMethod><Config "
    u"xmlns=\"http://www.microsoft.com/provisioning/EapHostConfig\"><Eap "
    u"xmlns=\"http://www.microsoft.com/provisioning/BaseEapConnectionPropertiesV1\"><Type>26</Type><EapType "
    u"xmlns=\"http://www.microsoft.com/provisioning/MsChapV2ConnectionPropertiesV1\"><UseWinLogonCredentials>false</"
    u"UseWinLogonCredentials></EapType></Eap></Config></EapHostConfig>";

// Gives the tests below a scripted platform answer for all connect attempts and a way to find a
// given line in the platform's trace.
class Connecting : public VpnModuleTest {
 protected:
  // Every attempt answered `status`, except attempt `okAt`, answered Ok.
  void AttemptsAnswer(Status status, int okAt = 0) {
    // The call number counts from 1, so the default okAt of 0 matches no call and every attempt
    // gets the given status. The values are captured by copy because the script runs after this
    // function has returned.
    vpn.Connect.OnCall([=](VpnCall const& call) { return call.number == okAt ? Status::Ok : status; });
  }
  // Finds the line that is the given occurrence, counted from 1, of those starting with the
  // prefix. With fewer such lines it returns the number of lines, an index that is past the end.
  static std::size_t IndexOf(std::vector<std::string> const& lines, std::string const& prefix, int occurrence) {
    // The occurrence is counted down only on lines that match, because the second half of the
    // condition is not evaluated for the others.
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind(prefix, 0) == 0 && --occurrence == 0) return i;
    return lines.size();
  }
};

// The launches follow from the attempts: none up to 10, then one for each further attempt, so 11
// attempts give 1 launch and 100 give 90.
struct CountingCase {
  char const* name;
  int okAt;  // 0: never
  bool result;
  int attempts, launches;
};
void PrintTo(CountingCase const& c, std::ostream* out) { *out << c.name; }

class ConnectCounting : public Connecting, public ::testing::WithParamInterface<CountingCase> {};

TEST_P(ConnectCounting, AttemptsAndSettingsPageLaunches) {
  CountingCase const& c = GetParam();
  AttemptsAnswer(Status::AlreadyConnected, c.okAt);
  EXPECT_EQ(Resolved(Connect()), JSValue(c.result));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Connect), c.attempts);
  EXPECT_EQ(launcher.Log().Count(LaunchCallKind::LaunchUri), c.launches);
  for (auto const& launch : launcher.Log().Calls()) EXPECT_EQ(launch.uri.View(), u"ms-settings:network-vpn");
  // Each launch comes right before its attempt, from the eleventh on.
  auto lines = StandIn::Trace::Lines();
  for (int launch = 1; launch <= c.launches; ++launch)
    EXPECT_EQ(IndexOf(lines, "Launcher.LaunchUriAsync", launch) + 1,
              IndexOf(lines, "VpnManagementAgent.ConnectProfileWithPasswordCredentialAsync", launch + 10));
  // The loop has ended: the status comes from the platform again.
  Resolved(Call(u"getStatus"));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::ConnectionStatus), 1);
}

// The rows sit on both sides of each limit. Attempts 10 and 11 surround the first launch.
// "LastAttempt" and "Never" make the same 100 attempts and 90 launches and differ only in the
// result.
INSTANTIATE_TEST_SUITE_P(Counting, ConnectCounting,
                         ::testing::Values(CountingCase{"FirstAttempt", 1, true, 1, 0},
                                           CountingCase{"TenthAttempt", 10, true, 10, 0},
                                           CountingCase{"EleventhAttempt", 11, true, 11, 1},
                                           CountingCase{"LastAttempt", 100, true, 100, 90},
                                           CountingCase{"Never", 0, false, 100, 90}),
                         [](auto const& testCase) { return std::string(testCase.param.name); });

TEST_F(Connecting, ANewProfileGetsTheEightSettingsInOrderAndIsAdded) {
  EXPECT_EQ(Resolved(Connect(u"203.0.113.7")), JSValue(true));
  auto adds = vpn.Log().Calls(VpnCallKind::AddProfile);
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::UpdateProfile), 0);
  VpnNativeProfileSettings expected;
  expected.profileName = u"Brenvo";
  expected.servers = {String(u"203.0.113.7")};
  expected.alwaysOn = false;
  expected.rememberCredentials = true;
  expected.requireVpnClientAppUI = true;
  expected.nativeProtocolType = VpnNativeProtocolType::IpsecIkev2;
  expected.routingPolicyType = VpnRoutingPolicyType::ForceAllTrafficOverVpn;
  expected.userAuthenticationMethod = VpnAuthenticationMethod::Eap;
  expected.eapConfiguration = kEapDocument;
  EXPECT_EQ(adds[0].profile, expected);

  std::vector<std::string> writes;
  for (VpnCall const& write : vpn.Log().Calls(VpnCallKind::SetProperty)) {
    EXPECT_EQ(write.profileObject, adds[0].profileObject);
    writes.push_back(write.property);
  }
  EXPECT_EQ(writes, (std::vector<std::string>{"AlwaysOn", "NativeProtocolType", "ProfileName", "RememberCredentials",
                                              "RequireVpnClientAppUI", "RoutingPolicyType", "UserAuthenticationMethod",
                                              "EapConfiguration"}));
}

TEST_F(Connecting, TheEapDocumentIsOneLineOf752AsciiCharacters) {
  Resolved(Connect());
  String const document = vpn.Log().Calls(VpnCallKind::AddProfile).at(0).profile.eapConfiguration;
  EXPECT_EQ(document.View(), std::u16string_view(kEapDocument));
  EXPECT_EQ(document.Size(), 752u);
  std::u16string_view text = document.View();
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u' ' && c < 0x7F; }));
  EXPECT_EQ(text.find(u"> "), std::u16string_view::npos);
  EXPECT_EQ(text.find(u" <"), std::u16string_view::npos);
  // The only spaces separate an element's name from its namespace declaration.
  for (auto at = text.find(u' '); at != std::u16string_view::npos; at = text.find(u' ', at + 1))
    EXPECT_EQ(text.substr(at, 7), u" xmlns=");
}

TEST_F(Connecting, AnExistingProfileKeepsItsSettingsAndOnlyItsServersAreReplaced) {
  StoredVpnProfile stored;
  stored.settings.profileName = u"Brenvo";
  stored.settings.servers = {String(u"old-1"), String(u"old-2")};
  stored.settings.nativeProtocolType = VpnNativeProtocolType::L2tp;
  stored.settings.userAuthenticationMethod = VpnAuthenticationMethod::Mschapv2;
  vpn.Store(stored);
  EXPECT_EQ(Resolved(Connect(u"first.example")), JSValue(true));
  vpn.SetConnectionStatus(u"Brenvo", VpnManagementConnectionStatus::Disconnected);
  EXPECT_EQ(Resolved(Connect(u"second.example")), JSValue(true));

  EXPECT_EQ(vpn.Log().Count(VpnCallKind::AddProfile), 0);
  auto updates = vpn.Log().Calls(VpnCallKind::UpdateProfile);
  ASSERT_EQ(updates.size(), 2u);
  VpnNativeProfileSettings expected = stored.settings;
  expected.servers = {String(u"first.example")};
  EXPECT_EQ(updates[0].profile, expected);
  expected.servers = {String(u"second.example")};
  EXPECT_EQ(updates[1].profile, expected);
  EXPECT_EQ(updates[0].profileObject, updates[1].profileObject);
}

TEST_F(Connecting, ARefusedSubmissionMakesNoAttemptAndKeepsTheNewProfile) {
  vpn.AddProfile.Then(Status::InvalidXmlSyntax);
  EXPECT_EQ(Resolved(Connect()), JSValue(false));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Connect), 0);
  EXPECT_EQ(launcher.Log().Count(LaunchCallKind::LaunchUri), 0);
  // The loop never ran: the status comes from the platform, for the held profile.
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(0, -1));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::ConnectionStatus), 1);
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::GetProfiles), 1);
  // The next connect submits the same object with the update operation.
  vpn.UpdateProfile.Then(Status::Ok);
  EXPECT_EQ(Resolved(Connect()), JSValue(true));
  auto updates = vpn.Log().Calls(VpnCallKind::UpdateProfile);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].profileObject, vpn.Log().Calls(VpnCallKind::AddProfile)[0].profileObject);
}

// The field third is the platform's answer to attempt 3, the attempt during which the script below
// asks for a disconnect.
struct ThirdAttemptCase {
  char const* name;
  Status third;
};
void PrintTo(ThirdAttemptCase const& c, std::ostream* out) { *out << c.name; }

class DisconnectDuringAttempt3 : public Connecting, public ::testing::WithParamInterface<ThirdAttemptCase> {};

TEST_P(DisconnectDuringAttempt3, EndsTheLoopWithThatAttemptsOutcome) {
  Status const third = GetParam().third;
  std::shared_ptr<PromiseCall> disconnect;
  JSValue statusDuring;
  vpn.Connect.OnCall([&](VpnCall const& call) -> Reply<Status> {
    if (call.number != 3) return Status::ServerConnection;
    EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(1, 3));
    disconnect = Call(u"disconnect");
    statusDuring = Resolved(Call(u"getStatus"));
    return third;
  });
  EXPECT_EQ(Resolved(Connect()), JSValue(third == Status::Ok));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Connect), 3);
  EXPECT_EQ(statusDuring, StatusValue(1, 100));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::ConnectionStatus), 0) << "the platform is not asked during the attempts";
  ASSERT_TRUE(disconnect);
  EXPECT_EQ(Resolved(disconnect), JSValue(true));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, DisconnectDuringAttempt3,
                         ::testing::Values(ThirdAttemptCase{"Refused", Status::ServerConnection},
                                           ThirdAttemptCase{"Ok", Status::Ok}),
                         [](auto const& testCase) { return std::string(testCase.param.name); });

TEST_F(Connecting, AnErrorDuringAttempt5RejectsAndLeavesTheLoopMarkedRunning) {
  vpn.Connect.OnCall([](VpnCall const& call) {
    return call.number == 5 ? Reply<Status>::Error(HResult::AccessDenied, u"tunnel refused")
                            : Reply<Status>(Status::ServerConnection);
  });
  EXPECT_EQ(Rejected(Connect()), (std::pair<std::u16string, std::u16string>{u"-2147024891", u"tunnel refused"}));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Connect), 5);
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(1, 5));
  EXPECT_EQ(Resolved(Call(u"disconnect")), JSValue(true));
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(1, 100));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::ConnectionStatus), 0) << "the platform is not asked while the loop is marked";
  // A later connect that ends its attempts clears the mark.
  vpn.Connect.OnCall(nullptr);
  EXPECT_EQ(Resolved(Connect()), JSValue(true));
  EXPECT_EQ(Resolved(Call(u"getStatus")).AsObject().at(0).second, JSValue(2));
}

TEST_F(Connecting, AFailedSettingsPageLaunchRejects) {
  AttemptsAnswer(Status::ServerConnection);
  launcher.LaunchUri.Then(Reply<bool>::Error(HResult::Fail, u"no settings app"));
  EXPECT_EQ(Rejected(Connect()).second, u"no settings app");
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Connect), 10);
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(1, 11));
}

TEST_F(Connecting, AttemptsCompletingOnOtherThreadsContinueThere) {
  vpn.Connect.Always(Reply<Status>::Hold());
  auto connect = Connect();
  // Each attempt is completed from a thread of its own once the loop waits
  // for it; the loop goes on on that thread, and the last one settles.
  // The threads are joined only at the end, so that no two share an id.
  std::vector<std::thread> completers;
  for (int attempt = 1; attempt <= 12; ++attempt) {
    auto pending = vpn.Connect.TakeHeld();
    auto returned = std::make_shared<std::promise<void>>();
    auto hasReturned = returned->get_future();
    completers.emplace_back([pending, returned, last = attempt == 12]() mutable {
      pending.Complete(last ? Status::Ok : Status::ServerConnection);
      returned->set_value();
    });
    hasReturned.wait();
  }
  EXPECT_EQ(Resolved(connect), JSValue(true));
  EXPECT_EQ(connect->SettledOn(), completers.back().get_id());
  for (auto& completer : completers) completer.join();
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Connect), 12);
  EXPECT_EQ(launcher.Log().Count(LaunchCallKind::LaunchUri), 2);
}

TEST_F(Connecting, ACallerWithADispatcherIsResumedOnIt) {
  Windows::Foundation::DispatcherThread caller;
  std::vector<std::thread::id> attemptThreads;
  // The first attempt is held so that it can be completed from elsewhere. The second is answered
  // at once, and the thread it runs on shows where the loop was resumed.
  vpn.Connect.OnCall([&](VpnCall const& call) {
    attemptThreads.push_back(std::this_thread::get_id());
    return call.number == 1 ? Reply<Status>::Hold() : Reply<Status>(Status::Ok);
  });
  std::promise<std::shared_ptr<PromiseCall>> started;
  // Connect is posted so that it starts on the dispatcher's thread. The future brings the
  // resulting promise call back to the test's thread.
  caller.Get().Post([&] { started.set_value(Connect()); });
  auto connect = started.get_future().get();
  // Completes the attempt on a third thread that is neither the caller's nor the test's. Had the
  // loop gone on there, the second recorded id would differ from the caller's.
  std::thread([&] { vpn.Connect.TakeHeld().Complete(Status::ServerConnection); }).join();
  EXPECT_EQ(Resolved(connect), JSValue(true));
  EXPECT_EQ(attemptThreads, (std::vector<std::thread::id>{caller.Id(), caller.Id()}));
  EXPECT_EQ(connect->SettledOn(), caller.Id());
}

TEST_F(Connecting, ThePasswordReachesOnlyThePlatformsConnectCall) {
  std::u16string const& password = TheCanary().password;
  vpn.Connect.OnCall([](VpnCall const& call) {
    return call.number == 12 ? Reply<Status>::Error(HResult::AccessDenied, u"authentication failed")
                             : Reply<Status>(Status::UserNamePassword);
  });
  auto connect = Connect();
  ASSERT_TRUE(connect->WaitSettled());
  ASSERT_TRUE(connect->IsRejected());
  ASSERT_EQ(vpn.LastCredential()->Password().View(), password);
  EXPECT_EQ(vpn.LastCredential()->UserName().View(), TheCanary().userName);

  std::string const secret = Windows::Foundation::ToUtf8(password);
  for (auto const& line : StandIn::Trace::Lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  for (auto const& call : vpn.Log().Calls()) EXPECT_EQ(Describe(call).find(secret), std::string::npos);
  JSValue const record = connect->Value();
  for (auto const& [key, value] : record.AsObject()) {
    if (value.Type() == Microsoft::ReactNative::JSValueType::String) {
      EXPECT_EQ(value.AsString().find(password), std::u16string::npos) << Windows::Foundation::ToUtf8(key);
    }
  }
}

}  // namespace
