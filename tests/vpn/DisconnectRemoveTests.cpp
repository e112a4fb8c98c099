// Disconnect and remove: no call without a profile, and a deleted profile's
// object kept and reused. Each status and error that the two platform calls
// can answer is a case of the fault matrix in tests/reliability.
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
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Disconnect) + vpn.Log().Count(VpnCallKind::DeleteProfile), 0);
}

TEST_F(DisconnectRemove, ADeletedProfilesObjectIsPassedAgain) {
  StoreBrenvo();
  EXPECT_EQ(Resolved(Call(u"remove")), JSValue(true));
  EXPECT_FALSE(vpn.Find(u"Brenvo"));
  EXPECT_EQ(Resolved(Call(u"remove")), JSValue(false));  // the platform no longer has it
  vpn.DeleteProfile.Then(Status::Ok);
  EXPECT_EQ(Resolved(Call(u"remove")), JSValue(true));
  auto deletes = vpn.Log().Calls(VpnCallKind::DeleteProfile);
  ASSERT_EQ(deletes.size(), 3u);
  EXPECT_EQ(deletes[0].profileObject, deletes[2].profileObject);
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::GetProfiles), 1);
  // A connect then submits that object with the update operation, which the platform refuses.
  EXPECT_EQ(Resolved(Connect()), JSValue(false));
  ASSERT_EQ(vpn.Log().Count(VpnCallKind::UpdateProfile), 1);
  EXPECT_EQ(vpn.Log().Calls(VpnCallKind::UpdateProfile)[0].profileObject, deletes[0].profileObject);
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::AddProfile) + vpn.Log().Count(VpnCallKind::Connect), 0);
}

}  // namespace
