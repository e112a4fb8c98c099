// Forced interleavings: the moments at which another call can fall into a
// running connect, each made to happen by holding the platform call that
// the connect waits on there, and letting it go once the other call is done.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/launcher/LauncherService.h"
#include "platform/vpn/VpnService.h"
#include "tests/reliability/StandIns.h"
#include "tests/support/Canary.h"

using namespace reliability;
using StandIn::Reply;
using Windows::Networking::Vpn::VpnCall;
using Windows::Networking::Vpn::VpnCallKind;
using Windows::System::LaunchCallKind;
using Status = Windows::Networking::Vpn::VpnManagementErrorStatus;

namespace {

class Forced : public ::testing::Test {
 protected:
  Forced() {
    ResetStandIns();
    vpn.StoreNative(u"Brenvo");
    module = MakeVpnModule();
  }
  ~Forced() override { ResetStandIns(); }

  std::shared_ptr<PromiseCall> Call(std::u16string_view method, JSValue const& arguments = JSValue::Array({})) {
    return quorvel::testing::WatchedCall(module->builder, method, arguments);
  }
  std::shared_ptr<PromiseCall> Connect() { return Call(u"connect", CanaryConnectArguments(u"vpn.example.net")); }
  static JSValue Resolved(std::shared_ptr<PromiseCall> const& call) {
    EXPECT_TRUE(call->WaitSettled());
    EXPECT_TRUE(call->IsResolved());
    EXPECT_EQ(call->Settlements(), 1);
    return call->Value();
  }

  Windows::Networking::Vpn::VpnService& vpn = Windows::Networking::Vpn::VpnService::Instance();
  Windows::System::LauncherService& launcher = Windows::System::LauncherService::Instance();
  std::unique_ptr<Module> module;
};

class DisconnectWhileTheSettingsPageOpens : public Forced, public ::testing::WithParamInterface<Status> {};

// The attempt whose page is being opened is still made, and it is the last.
TEST_P(DisconnectWhileTheSettingsPageOpens, MakesThatAttemptAndNoOther) {
  Status const eleventh = GetParam();
  vpn.Connect.OnCall([eleventh](VpnCall const& call) {
    return Reply<Status>(call.number <= 10 ? Status::ServerConnection : eleventh);
  });
  launcher.LaunchUri.Then(Reply<bool>::Hold());
  auto connect = Connect();
  auto launch = launcher.LaunchUri.TakeHeld();
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(1, 11));
  EXPECT_EQ(Resolved(Call(u"disconnect")), JSValue(true));
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(1, 100));
  EXPECT_FALSE(connect->IsSettled());

  launch.Complete();
  EXPECT_EQ(Resolved(connect), JSValue(eleventh == Status::Ok));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Connect), 11);
  EXPECT_EQ(launcher.Log().Count(LaunchCallKind::LaunchUri), 1);
  EXPECT_EQ(Resolved(Call(u"getStatus")).AsObject().at(0).second, JSValue(eleventh == Status::Ok ? 2 : 0));
}

INSTANTIATE_TEST_SUITE_P(EleventhAttempt, DisconnectWhileTheSettingsPageOpens,
                         ::testing::Values(Status::Ok, Status::ServerConnection),
                         [](auto const& test) { return test.param == Status::Ok ? "Ok" : "Refused"; });

// Where a connect waits before its attempts begin.
struct BeforeAttempts {
  char const* name;
  bool stored;      // a "Brenvo" profile on the platform beforehand
  bool lookup;      // held at the profile lookup, else at the submission
  bool disconnect;  // what the disconnect resolves with
};

class DisconnectBeforeTheAttempts : public Forced, public ::testing::WithParamInterface<BeforeAttempts> {};

// The attempts that follow start from 0 all the same, and run to the limit.
TEST_P(DisconnectBeforeTheAttempts, DoesNotStopThem) {
  BeforeAttempts const& c = GetParam();
  if (!c.stored) vpn.Unstore(u"Brenvo");
  JSValue statusAtFirstAttempt;
  vpn.Connect.OnCall([&](VpnCall const& call) {
    if (call.number == 1) statusAtFirstAttempt = Resolved(Call(u"getStatus"));
    return Reply<Status>(Status::ServerConnection);
  });
  auto& submission = c.stored ? vpn.UpdateProfile : vpn.AddProfile;
  if (c.lookup) vpn.GetProfiles.Then(Reply<Windows::Networking::Vpn::VpnProfileList>::Hold());
  else submission.Then(Reply<Status>::Hold());
  auto connect = Connect();
  // The held call, let go once the disconnect is done.
  std::function<bool()> later;
  if (c.lookup) {
    auto pending = vpn.GetProfiles.TakeHeld();
    later = [pending]() mutable { return pending.Complete(); };
  } else {
    auto pending = submission.TakeHeld();
    later = [pending]() mutable { return pending.Complete(Status::Ok); };
  }
  EXPECT_EQ(Resolved(Call(u"disconnect")), JSValue(c.disconnect));
  EXPECT_FALSE(connect->IsSettled());
  later();

  EXPECT_EQ(Resolved(connect), JSValue(false));
  EXPECT_EQ(statusAtFirstAttempt, StatusValue(1, 1));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Connect), 100);
  EXPECT_EQ(launcher.Log().Count(LaunchCallKind::LaunchUri), 90);
}

// A disconnect during the lookup finds the profile itself; one during the
// submission of a new profile passes the profile the connect holds, which the
// platform does not have yet.
INSTANTIATE_TEST_SUITE_P(Waits, DisconnectBeforeTheAttempts,
                         ::testing::Values(BeforeAttempts{"LookingUp", true, true, true},
                                           BeforeAttempts{"SubmittingAnUpdate", true, false, true},
                                           BeforeAttempts{"SubmittingANewProfile", false, false, false}),
                         [](auto const& test) { return std::string(test.param.name); });

// The loop goes on, with the deleted profile's object, to the limit.
TEST_F(Forced, RemoveDuringTheLoopLeavesItRunning) {
  vpn.Connect.OnCall([](VpnCall const& call) {
    return call.number == 3 ? Reply<Status>::Hold() : Reply<Status>(Status::ServerConnection);
  });
  auto connect = Connect();
  auto third = vpn.Connect.TakeHeld();
  EXPECT_EQ(Resolved(Call(u"remove")), JSValue(true));
  EXPECT_FALSE(vpn.Find(u"Brenvo").has_value());
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(1, 3));
  third.Complete(Status::ServerConnection);

  EXPECT_EQ(Resolved(connect), JSValue(false));
  auto attempts = vpn.Log().Calls(VpnCallKind::Connect);
  ASSERT_EQ(attempts.size(), 100u);
  std::set<void const*> objects;
  for (auto const& attempt : attempts) objects.insert(attempt.profileObject);
  EXPECT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects, std::set<void const*>{vpn.Log().Calls(VpnCallKind::DeleteProfile).at(0).profileObject});
  // The loop has ended: the deleted profile's object answers for itself.
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(0, -1));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::GetProfiles), 1);
}

}  // namespace
