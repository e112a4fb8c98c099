// Finding the "Brenvo" profile: the manager made once, the list read only
// while nothing is cached, ordinal name matching, the last match kept, and a
// profile of another kind failing the lookup.
#include <gtest/gtest.h>

#include "tests/vpn/VpnFixture.h"

using namespace quorvel::testing;
using StandIn::Reply;
namespace HResult = Windows::Foundation::HResult;
using Windows::Networking::Vpn::IVpnProfile;
using Windows::Networking::Vpn::VpnNativeProfile;
using Windows::Networking::Vpn::VpnNativeProfileSettings;
using Windows::Networking::Vpn::VpnProfileList;

namespace {

class Lookup : public VpnModuleTest {
 protected:
  static std::shared_ptr<VpnNativeProfile> Native(std::u16string name) {
    VpnNativeProfileSettings settings;
    settings.profileName = std::move(name);
    return std::make_shared<VpnNativeProfile>(settings);
  }
  void ListNext(std::vector<std::shared_ptr<IVpnProfile>> const& profiles) {
    vpn.GetProfiles.Then(VpnProfileList(std::make_shared<std::vector<std::shared_ptr<IVpnProfile>>>(profiles)));
  }
  // The object the module passed to its latest disconnect call.
  void const* DisconnectedObject() { return vpn.Log().Calls(VpnCallKind::Disconnect).back().profileObject; }
};

TEST_F(Lookup, NoProfileOfThatNameLeavesNothingCachedAndAsksAgainNextTime) {
  vpn.StoreNative(u"Work");
  EXPECT_EQ(Resolved(Call(u"disconnect")), JSValue(false));
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(0, -1));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::CreateAgent), 1);
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::GetProfiles), 2);
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Disconnect), 0);
}

TEST_F(Lookup, AFoundProfileIsNeverLookedUpAgainEvenWhenDeletedOutside) {
  StoreBrenvo();
  EXPECT_EQ(Resolved(Call(u"disconnect")), JSValue(true));
  vpn.Unstore(u"Brenvo");
  EXPECT_EQ(Resolved(Call(u"disconnect")), JSValue(false));  // the platform no longer knows it
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::CreateAgent), 1);
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::GetProfiles), 1);
  auto disconnects = vpn.Log().Calls(VpnCallKind::Disconnect);
  ASSERT_EQ(disconnects.size(), 2u);
  EXPECT_EQ(disconnects[0].profileObject, disconnects[1].profileObject);
}

TEST_F(Lookup, NamesMatchByOrdinalEqualityOnly) {
  for (char16_t const* name : {u"brenvo", u"BRENVO", u" Brenvo", u"Brenvo ", u"Brenv", u""}) {
    ListNext({Native(name)});
    EXPECT_EQ(Resolved(Call(u"disconnect")), JSValue(false)) << Windows::Foundation::ToUtf8(name);
  }
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Disconnect), 0);
}

// Both objects carry the same name, so only the address passed to the platform tells which one was
// cached.
TEST_F(Lookup, OfTwoMatchesTheLaterIsCached) {
  auto first = Native(u"Brenvo"), second = Native(u"Brenvo");
  ListNext({first, Native(u"Other"), second});
  Resolved(Call(u"disconnect"));
  EXPECT_EQ(DisconnectedObject(), second.get());
}

TEST_F(Lookup, AProfileOfAnotherKindFailsEveryOperationUntilOneIsCached) {
  vpn.StorePlugIn(u"Corporate");
  StoreBrenvo();
  for (auto method : {u"connect", u"disconnect", u"remove", u"getStatus"})
    EXPECT_EQ(Rejected(Call(method, JSValue::Array({u"s", u"u", u"p"}))).first, u"-2147467262");
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::GetProfiles), 4);
  EXPECT_TRUE(vpn.Log().Calls(VpnCallKind::AddProfile).empty());
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::Disconnect) + vpn.Log().Count(VpnCallKind::DeleteProfile), 0);
}

TEST_F(Lookup, AMatchBeforeAProfileOfAnotherKindStaysCached) {
  StoreBrenvo();
  vpn.StorePlugIn(u"Corporate");
  EXPECT_EQ(Rejected(Call(u"getStatus")).first, u"-2147467262");
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(0, -1));
  EXPECT_EQ(Resolved(Call(u"disconnect")), JSValue(true));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::GetProfiles), 1);
}

TEST_F(Lookup, AListThatArrivesLaterIsWalkedOnTheCompletingThread) {
  StoreBrenvo();
  vpn.GetProfiles.Always(Reply<VpnProfileList>::Hold());
  auto call = Call(u"disconnect");
  EXPECT_FALSE(call->IsSettled());
  auto held = vpn.GetProfiles.TakeHeld();
  std::thread::id completer;
  std::thread([&] {
    completer = std::this_thread::get_id();
    held.Complete();
  }).join();
  EXPECT_EQ(Resolved(call), JSValue(true));
  // The promise settles on the thread that delivered the list, with no switch back to the
  // caller's. The join above makes reading the completer's id race-free.
  EXPECT_EQ(call->SettledOn(), completer);
}

}  // namespace
