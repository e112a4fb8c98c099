// The status: the platform's connection status mapped to a state, and for a
// connected profile the start of the last connectivity interval in a window
// of an hour either side of the current time.
#include <gtest/gtest.h>

#include "tests/vpn/VpnFixture.h"

using namespace quorvel::testing;
using StandIn::Reply;
using Windows::Foundation::DateTime;
namespace HResult = Windows::Foundation::HResult;
using Windows::Foundation::MakeUtc;
using Windows::Foundation::SystemClock;
using Windows::Foundation::TimeSpan;
using Windows::Networking::Connectivity::ConnectionProfile;
using Windows::Networking::Connectivity::ConnectivityInterval;
using Windows::Networking::Connectivity::ConnectivityIntervalList;
using Windows::Networking::Connectivity::NetworkCallKind;
using Windows::Networking::Connectivity::NetworkUsageStates;
using Windows::Networking::Connectivity::StoredInterval;
using Windows::Networking::Connectivity::TriStates;

namespace {

// The cast truncates, so a part of a millisecond is dropped and not rounded: 250.9 ms counts as
// 250.
std::int64_t Milliseconds(DateTime at) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

class ConnectionStatus : public VpnModuleTest {
 protected:
  // Connected is the one status that sends the module on to the network service, so the interval
  // tests start from here.
  void ConnectedBrenvo() {
    StoreBrenvo();
    vpn.SetConnectionStatus(u"Brenvo", VpnManagementConnectionStatus::Connected);
  }
};

TEST_F(ConnectionStatus, NoProfileAnswersDisconnected) {
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(0, -1));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::ConnectionStatus), 0);
}

TEST_F(ConnectionStatus, ThePlatformsStatusMapsToAState) {
  StoreBrenvo();
  std::pair<int, int> const table[] = {{0, 0}, {1, 1}, {3, 1}, {4, 0}, {7, 0}, {-1, 0}};
  for (auto [platform, state] : table) {
    vpn.ConnectionStatus.Then(static_cast<VpnManagementConnectionStatus>(platform));
    EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(state, -1)) << platform;
  }
  EXPECT_EQ(network.Log().Calls().size(), 0u);
}

TEST_F(ConnectionStatus, ConnectedAnswersTheLastIntervalsStartInWholeMilliseconds) {
  ConnectedBrenvo();
  SystemClock::Set(MakeUtc(2026, 3, 14, 12, 0, 0, TimeSpan(7'000'000)));
  DateTime const last = MakeUtc(2026, 3, 14, 8, 30, 15, TimeSpan(2'509'000));
  network.SetIntervals({StoredInterval{MakeUtc(2026, 3, 14, 11, 30, 0), TimeSpan(std::chrono::minutes(5))},
                        StoredInterval{MakeUtc(2026, 3, 14, 11, 50, 0), TimeSpan(std::chrono::minutes(1))},
                        StoredInterval{last, std::nullopt}});
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(2, Milliseconds(MakeUtc(2026, 3, 14, 8, 30, 15)) + 250));

  auto queries = network.Log().Calls(NetworkCallKind::GetConnectivityIntervals);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].start, MakeUtc(2026, 3, 14, 11, 0, 0));
  EXPECT_EQ(queries[0].end, MakeUtc(2026, 3, 14, 13, 0, 0));
  EXPECT_EQ(queries[0].states, (NetworkUsageStates{TriStates::DoNotCare, TriStates::DoNotCare}));
  EXPECT_EQ(network.Log().Count(NetworkCallKind::StartTime), 1) << "only the last interval is looked at";
}

TEST_F(ConnectionStatus, AnIntervalListArrivingLaterStillAnswers) {
  ConnectedBrenvo();
  // 9,999 ticks are just under one millisecond, so the expected timestamp is that of the whole
  // second.
  DateTime const start = MakeUtc(2026, 1, 2, 3, 4, 5, TimeSpan(9'999));
  network.ConnectivityIntervals.Then(Reply<ConnectivityIntervalList>::Hold());
  auto call = Call(u"getStatus");
  EXPECT_FALSE(call->IsSettled());
  auto list = std::make_shared<std::vector<std::shared_ptr<ConnectivityInterval>>>();
  list->push_back(std::make_shared<ConnectivityInterval>(start, std::nullopt));
  // The list is delivered from another thread after the call has returned; the join ensures it has
  // been handed over before the result is awaited.
  std::thread([&] { network.ConnectivityIntervals.TakeHeld().Complete(ConnectivityIntervalList(list)); }).join();
  EXPECT_EQ(Resolved(call), StatusValue(2, Milliseconds(MakeUtc(2026, 1, 2, 3, 4, 5))));
}

struct FailureCase {
  char const* name;
  std::function<void(Windows::Networking::Connectivity::NetworkService&, Windows::Networking::Vpn::VpnService&)>
      arrange;
  std::u16string code;
};
void PrintTo(FailureCase const& c, std::ostream* out) { *out << c.name; }

// Derives from ConnectionStatus to reuse its connected profile; without one the status would
// resolve before reaching the network service.
class StatusFailure : public ConnectionStatus, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StatusFailure, RejectsWithoutAStatus) {
  ConnectedBrenvo();
  // Arranged after the profile is connected and before the call, so the failure meets the interval
  // query and not the profile lookup.
  GetParam().arrange(network, vpn);
  auto [code, message] = Rejected(Call(u"getStatus"));
  EXPECT_EQ(code, GetParam().code);
  EXPECT_FALSE(message.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StatusFailure,
    ::testing::Values(FailureCase{"NoInternetConnectionProfile",
                                  [](auto& net, auto&) { net.SetInternetConnection(false); }, u"-2147023665"},
                      FailureCase{"EmptyIntervalList", [](auto& net, auto&) { net.SetIntervals({}); }, u"-2147023728"},
                      FailureCase{"MissingIntervalList",
                                  [](auto& net, auto&) { net.ConnectivityIntervals.Then(ConnectivityIntervalList()); },
                                  u"-2147023728"}),
    [](auto const& testCase) { return std::string(testCase.param.name); });

TEST_F(ConnectionStatus, AfterRemoveTheDeletedProfilesObjectIsAsked) {
  ConnectedBrenvo();
  EXPECT_EQ(Resolved(Call(u"remove")), JSValue(true));
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(0, -1));
  vpn.ConnectionStatus.Then(VpnManagementConnectionStatus::Disconnecting);
  EXPECT_EQ(Resolved(Call(u"getStatus")), StatusValue(1, -1));
  EXPECT_EQ(vpn.Log().Count(VpnCallKind::GetProfiles), 1);
  auto reads = vpn.Log().Calls(VpnCallKind::ConnectionStatus);
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].profileObject, vpn.Log().Calls(VpnCallKind::DeleteProfile)[0].profileObject);
}

}  // namespace
