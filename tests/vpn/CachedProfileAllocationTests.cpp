// With the profile cached, each operation of the module allocates its own
// coroutine frame and nothing more than its platform calls do alone: the
// lookup it begins with has nothing to wait for, so it costs no frame.
//
// The allocation counter replaces the global operator new of this test
// executable; the test is alone in it so that no other test runs with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "modules/vpn/RNIpSecVpn.h"
#include "modules/vpn/RNIpSecVpnRegistration.h"
#include "platform/credentials/PasswordCredential.h"
#include "platform/launcher/LauncherService.h"
#include "platform/networking/NetworkService.h"
#include "platform/react/ReactModuleBuilder.h"
#include "platform/standin/Trace.h"
#include "platform/vpn/VpnManagementAgent.h"
#include "platform/vpn/VpnNativeProfile.h"
#include "platform/vpn/VpnService.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Windows::Foundation::As;
using Windows::Foundation::String;
using Windows::Networking::Vpn::VpnManagementAgent;
using Windows::Networking::Vpn::VpnManagementErrorStatus;
using Windows::Networking::Vpn::VpnNativeProfile;
using Windows::Networking::Vpn::VpnService;
using Windows::Security::Credentials::PasswordCredential;

// The platform holds a disconnected "Brenvo" and accepts every connect;
// nothing is recorded yet.
void Restore() {
  VpnService::Instance().Reset();
  Windows::System::LauncherService::Instance().Reset();
  Windows::Networking::Connectivity::NetworkService::Instance().Reset();
  StandIn::Trace::Reset();
  VpnService::Instance().StoreNative(u"Brenvo");
  VpnService::Instance().Connect.Always(StandIn::Reply<VpnManagementErrorStatus>(VpnManagementErrorStatus::Ok));
}

// The allocations `work` makes on this thread, counted from the same
// platform state each time.
std::uint64_t AllocationsOf(std::function<void()> const& work) {
  Restore();
  std::uint64_t const before = quorvel::testing::ThreadAllocations();
  work();
  return quorvel::testing::ThreadAllocations() - before;
}

// What "connect" is called with; each measurement starts from fresh copies.
struct ConnectArguments {
  String server{u"vpn.example.com"}, user{u"alice"}, password{u"correct horse"};
};

struct Operation {
  char const* name;
  // Runs the module's operation; answers whether its task completed as expected.
  std::function<bool(quorvel::RNIpSecVpn&, ConnectArguments&)> run;
  // The same platform calls, in the same order, on a profile like the one the
  // module cached: as the platform listed it.
  std::function<void(VpnManagementAgent&, std::shared_ptr<VpnNativeProfile> const&, ConnectArguments const&)>
      platformAlone;
};

bool Ended(Windows::Foundation::Task<bool> const& task, bool expected) {
  return task.IsCompleted() && task.Result() == expected;
}

TEST(CachedProfile, EachOperationAllocatesOnlyItsOwnFrameBesideItsPlatformCalls) {
  Restore();
  Microsoft::ReactNative::ReactModuleBuilder builder;
  auto module = As<quorvel::RNIpSecVpn>(quorvel::RNIpSecVpnProvider(builder));
  ASSERT_TRUE(module->GetStatus().IsCompleted());  // the lookup that caches the profile
  VpnManagementAgent agent;

  Operation const operations[] = {
      {"getStatus",
       [](quorvel::RNIpSecVpn& vpn, ConnectArguments&) {
         auto task = vpn.GetStatus();
         return task.IsCompleted() && task.Result().state == 0 && task.Result().timestamp == -1;
       },
       [](VpnManagementAgent&, std::shared_ptr<VpnNativeProfile> const& p, ConnectArguments const&) {
         (void)p->ConnectionStatus();
       }},
      {"disconnect", [](quorvel::RNIpSecVpn& vpn, ConnectArguments&) { return Ended(vpn.Disconnect(), true); },
       [](VpnManagementAgent& a, std::shared_ptr<VpnNativeProfile> const& p, ConnectArguments const&) {
         (void)a.DisconnectProfileAsync(p).GetResults();
       }},
      {"remove", [](quorvel::RNIpSecVpn& vpn, ConnectArguments&) { return Ended(vpn.Remove(), true); },
       [](VpnManagementAgent& a, std::shared_ptr<VpnNativeProfile> const& p, ConnectArguments const&) {
         (void)a.DeleteProfileAsync(p).GetResults();
       }},
      {"connect",
       [](quorvel::RNIpSecVpn& vpn, ConnectArguments& c) {
         return Ended(vpn.Connect(std::move(c.server), std::move(c.user), std::move(c.password)), true);
       },
       [](VpnManagementAgent& a, std::shared_ptr<VpnNativeProfile> const& p, ConnectArguments const& c) {
         p->Servers()->Clear();
         p->Servers()->Append(c.server);
         (void)a.UpdateProfileFromObjectAsync(p).GetResults();
         auto credential = std::make_shared<PasswordCredential>();
         credential->UserName(c.user);
         credential->Password(c.password);
         (void)a.ConnectProfileWithPasswordCredentialAsync(p, credential).GetResults();
       }},
  };
  for (Operation const& operation : operations) {
    bool ended = false;
    ConnectArguments moduleArguments, platformArguments;
    auto listed = std::make_shared<VpnNativeProfile>();
    listed->ProfileName(u"Brenvo");
    std::uint64_t const withModule = AllocationsOf([&] { ended = operation.run(*module, moduleArguments); });
    std::uint64_t const alone = AllocationsOf([&] { operation.platformAlone(agent, listed, platformArguments); });
    EXPECT_TRUE(ended) << operation.name;
    EXPECT_EQ(withModule, alone + 1) << operation.name << ": the operation's own frame and nothing else";
  }
}

}  // namespace
