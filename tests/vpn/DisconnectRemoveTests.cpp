// Disconnect and remove: the platform's answer folded into a boolean, no
// call without a profile, and a deleted profile's object kept and reused.
#include <gtest/gtest.h>

#include "tests/vpn/VpnFixture.h"

using namespace quorvel::testing;
using StandIn::Reply;
namespace HResult = Windows::Foundation::HResult;
using Status = VpnManagementErrorStatus;

namespace {

class DisconnectRemove : public VpnModuleTest {};

TEST_F(DisconnectRemove, WithoutAProfileResolveFalseWithoutAPlatformCall) {
  EXPECT_EQ(Resolved(Call(u"disconnect")), JSValue(false));
  EXPECT_EQ(Resolved(Call(u"remove")), JSValue(false));
  EXPECT_EQ(vpn.Count(VpnCallKind::Disconnect) + vpn.Count(VpnCallKind::DeleteProfile), 0);
}

TEST_F(DisconnectRemove, ResolveTrueExactlyWhenThePlatformAnswersOk) {
  StoreBrenvo();
  struct Case {
    std::u16string_view method;
    Windows::Networking::Vpn::VpnCallKind kind;
  };
  for (Case c : {Case{u"disconnect", VpnCallKind::Disconnect}, Case{u"remove", VpnCallKind::DeleteProfile}}) {
    auto& script = c.kind == VpnCallKind::Disconnect ? vpn.Disconnect : vpn.DeleteProfile;
    for (Status status : {Status::Ok, Status::AlreadyDisconnecting, Status::Other, Status::AccessDenied}) {
      script.Then(status);
      EXPECT_EQ(Resolved(Call(c.method)), JSValue(status == Status::Ok));
    }
  }
  EXPECT_EQ(vpn.Count(VpnCallKind::GetProfiles), 1);
}

TEST_F(DisconnectRemove, ADeletedProfilesObjectIsPassedAgain) {
  StoreBrenvo();
  EXPECT_EQ(Resolved(Call(u"remove")), JSValue(true));
  EXPECT_FALSE(vpn.Find(u"Brenvo"));
  EXPECT_EQ(Resolved(Call(u"remove")), JSValue(false));  // the platform no longer has it
  vpn.DeleteProfile.Then(Status::Ok);
  EXPECT_EQ(Resolved(Call(u"remove")), JSValue(true));
  auto deletes = vpn.Calls(VpnCallKind::DeleteProfile);
  ASSERT_EQ(deletes.size(), 3u);
  EXPECT_EQ(deletes[0].profileObject, deletes[2].profileObject);
  EXPECT_EQ(vpn.Count(VpnCallKind::GetProfiles), 1);
  // A connect then submits that object with the update operation, which the platform refuses.
  EXPECT_EQ(Resolved(Connect()), JSValue(false));
  ASSERT_EQ(vpn.Count(VpnCallKind::UpdateProfile), 1);
  EXPECT_EQ(vpn.Calls(VpnCallKind::UpdateProfile)[0].profileObject, deletes[0].profileObject);
  EXPECT_EQ(vpn.Count(VpnCallKind::AddProfile) + vpn.Count(VpnCallKind::Connect), 0);
}

TEST_F(DisconnectRemove, PlatformErrorsReject) {
  StoreBrenvo();
  vpn.Disconnect.Then(Reply<Status>::Raise(HResult::IllegalMethodCall, u"cannot start"));
  vpn.DeleteProfile.Then(Reply<Status>::Error(HResult::AccessDenied, u"denied"));
  EXPECT_EQ(Rejected(Call(u"disconnect")), (std::pair<std::u16string, std::u16string>{u"-2147483634", u"cannot start"}));
  EXPECT_EQ(Rejected(Call(u"remove")), (std::pair<std::u16string, std::u16string>{u"-2147024891", u"denied"}));
}

TEST_F(DisconnectRemove, RemoveLeavesARunningLoopAlone) {
  std::shared_ptr<PromiseCall> remove;
  vpn.Connect.OnCall([&](Windows::Networking::Vpn::VpnCall const& call) -> Reply<Status> {
    if (call.number == 2) remove = Call(u"remove");
    return call.number < 4 ? Status::ServerConnection : Status::Ok;
  });
  EXPECT_EQ(Resolved(Connect()), JSValue(true));
  EXPECT_EQ(vpn.Count(VpnCallKind::Connect), 4);
  ASSERT_TRUE(remove);
  EXPECT_EQ(Resolved(remove), JSValue(true));
  auto connects = vpn.Calls(VpnCallKind::Connect);
  EXPECT_EQ(connects[3].profileObject, vpn.Calls(VpnCallKind::DeleteProfile)[0].profileObject);
}

}  // namespace
