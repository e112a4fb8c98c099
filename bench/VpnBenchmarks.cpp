// "RNIpSecVpn" through its registration entry, with a stand-in VPN service
// whose operations complete at once unless a benchmark holds them; beside
// each road, the platform calls it makes, measured alone.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "bench/BenchHost.h"
#include "bench/Measure.h"
#include "bench/Partner.h"
#include "modules/vpn/RNIpSecVpnRegistration.h"
#include "platform/credentials/PasswordCredential.h"
#include "platform/foundation/HResultError.h"
#include "platform/foundation/Uri.h"
#include "platform/launcher/Launcher.h"
#include "platform/launcher/LauncherService.h"
#include "platform/networking/NetworkInformation.h"
#include "platform/networking/NetworkService.h"
#include "platform/standin/Trace.h"
#include "platform/vpn/VpnManagementAgent.h"
#include "platform/vpn/VpnNativeProfile.h"
#include "platform/vpn/VpnService.h"

namespace quorvel::bench {
namespace {

using Microsoft::ReactNative::JSValue;
using Microsoft::ReactNative::ReactModuleBuilder;
using StandIn::Pending;
using StandIn::Reply;
using Windows::Foundation::DateTime;
using Windows::Foundation::String;
using Windows::Networking::Connectivity::NetworkInformation;
using Windows::Networking::Connectivity::NetworkService;
using Windows::Networking::Connectivity::NetworkUsageStates;
using Windows::Networking::Vpn::VpnCall;
using Windows::Networking::Vpn::VpnManagementAgent;
using Windows::Networking::Vpn::VpnManagementConnectionStatus;
using Windows::Networking::Vpn::VpnManagementErrorStatus;
using Windows::Networking::Vpn::VpnNativeProfile;
using Windows::Networking::Vpn::VpnService;
using Windows::Security::Credentials::PasswordCredential;
using Windows::System::LauncherService;

constexpr char16_t kProfile[] = u"Brenvo";
constexpr char16_t kSettingsPage[] = u"ms-settings:network-vpn";

JSValue ConnectArguments() { return JSValue::Array({u"vpn.example.com", u"alice", u"correct horse"}); }

VpnService& Vpn() { return VpnService::Instance(); }

// Every stand-in back to its own answers, with nothing recorded.
void ResetPlatform() {
  Vpn().Reset();
  LauncherService::Instance().Reset();
  NetworkService::Instance().Reset();
  StandIn::Trace::Reset();
}

// The platform holds a disconnected "Brenvo" profile; the module has cached it.
struct CachedProfile {
  ReactModuleBuilder builder;
  Windows::Foundation::IInspectable module;

  explicit CachedProfile(void (*script)() = nullptr) {
    Restore(script);
    module = RNIpSecVpnProvider(builder);
    CallSite lookup(builder, u"getStatus", JSValue::Array({}));
    lookup.Call();
  }
  // What a benchmark's upkeep puts back after the stand-ins' records are dropped.
  static void Restore(void (*script)()) {
    ResetPlatform();
    Vpn().StoreNative(kProfile);
    if (script) script();
  }
};

// A profile object like the module's own, so that the stand-in records the
// same call: as listed by the platform, or with the server a connect gave it.
enum class Servers { None, One };
std::shared_ptr<VpnNativeProfile> StandAloneProfile(Servers servers) {
  auto profile = std::make_shared<VpnNativeProfile>();
  profile->ProfileName(kProfile);
  if (servers == Servers::One) profile->Servers()->Append(String(u"vpn.example.com"));
  return profile;
}

void Check(benchmark::State& state, CallSite const& site, bool resolved, std::int64_t last) {
  std::int64_t settled = resolved ? site.Resolved() : site.Rejected();
  if (settled != state.iterations() || (resolved && site.Writer()->last != last))
    state.SkipWithError("a call did not settle its promise as expected");
}

// The one loop of the benchmarks below: `step` once per iteration, and every
// `period` iterations the stand-ins put back to the cached profile and
// `script`, with the clock stopped; the allocations of `partner`'s work count.
template <class Step>
void Run(benchmark::State& state, void (*script)(), std::int64_t period, Step&& step, Partner* partner = nullptr) {
  AllocationScope allocations(state);
  Upkeep upkeep(state, allocations, period);
  for (auto _ : state) {
    step();
    upkeep.Tick([script] { CachedProfile::Restore(script); });
  }
  if (partner) allocations.Add(partner->Stop());
}

// One method through its registration entry with the profile cached, the
// stand-ins scripted by `script`; each call must settle as `resolved` says,
// a resolution with `last` as the last scalar written.
void Call(benchmark::State& state, std::u16string_view method, JSValue arguments, void (*script)(), std::int64_t period,
          bool resolved, std::int64_t last) {
  CachedProfile scene(script);
  CallSite site(scene.builder, method, std::move(arguments));
  Run(state, script, period, [&] { site.Call(); });
  Check(state, site, resolved, last);
}

// --- "getStatus" while a connect waits on its first attempt: no platform call at all.

void BM_GetStatusConnecting(benchmark::State& state) {
  CachedProfile scene([] { Vpn().Connect.Then(Reply<VpnManagementErrorStatus>::Hold()); });
  CallSite connect(scene.builder, u"connect", ConnectArguments());
  connect.Call();
  CallSite site(scene.builder, u"getStatus", JSValue::Array({}));
  {
    AllocationScope allocations(state);
    for (auto _ : state) site.Call();
  }
  Check(state, site, true, 1);
  Vpn().Connect.TakeHeld().Complete(VpnManagementErrorStatus::Ok);
}
BENCHMARK(BM_GetStatusConnecting)->Name("Vpn/getStatus/connecting");

// --- "getStatus" with the cached profile disconnected: the lookup and one status read.

void BM_GetStatusDisconnected(benchmark::State& state) {
  Call(state, u"getStatus", JSValue::Array({}), nullptr, 1 << 14, true, -1);
}
BENCHMARK(BM_GetStatusDisconnected)->Name("Vpn/getStatus/disconnected");

void BM_PlatformConnectionStatus(benchmark::State& state) {
  CachedProfile::Restore(nullptr);
  auto profile = StandAloneProfile(Servers::One);
  std::int64_t connected = 0;
  Run(state, nullptr, 1 << 14,
      [&] { connected += profile->ConnectionStatus() == VpnManagementConnectionStatus::Connected; });
  benchmark::DoNotOptimize(connected);
}
BENCHMARK(BM_PlatformConnectionStatus)->Name("Platform/getStatus/disconnected");

// --- "disconnect" with the cached profile: the platform answers Ok at once.

void BM_Disconnect(benchmark::State& state) {
  Call(state, u"disconnect", JSValue::Array({}), nullptr, 1 << 14, true, 1);
}
BENCHMARK(BM_Disconnect)->Name("Vpn/disconnect");

void BM_PlatformDisconnect(benchmark::State& state) {
  CachedProfile::Restore(nullptr);
  auto profile = StandAloneProfile(Servers::None);
  VpnManagementAgent agent;
  std::int64_t ok = 0;
  Run(state, nullptr, 1 << 14,
      [&] { ok += agent.DisconnectProfileAsync(profile).GetResults() == VpnManagementErrorStatus::Ok; });
  if (ok != state.iterations()) state.SkipWithError("the platform refused a disconnect");
}
BENCHMARK(BM_PlatformDisconnect)->Name("Platform/disconnect");

// --- "connect" whose first attempt the platform answers Ok.

void AcceptEveryConnect() { Vpn().Connect.Always(Reply<VpnManagementErrorStatus>(VpnManagementErrorStatus::Ok)); }

void BM_ConnectFirstAttemptOk(benchmark::State& state) {
  Call(state, u"connect", ConnectArguments(), AcceptEveryConnect, 1 << 12, true, 1);
}
BENCHMARK(BM_ConnectFirstAttemptOk)->Name("Vpn/connect/firstAttemptOk");

// The platform calls of one connect on a held profile, in the module's order:
// the profile's submission and the credential, then `attempts` connects, and
// a launch with its new Uri before each from the eleventh on. Answers the
// connects the platform accepted.
std::int64_t PlatformConnect(VpnManagementAgent& agent, std::shared_ptr<VpnNativeProfile> const& profile,
                             int attempts) {
  static String const server(u"vpn.example.com"), user(u"alice"), password(u"correct horse");
  profile->Servers()->Clear();
  profile->Servers()->Append(server);
  benchmark::DoNotOptimize(agent.UpdateProfileFromObjectAsync(profile).GetResults());
  auto credential = std::make_shared<PasswordCredential>();
  credential->UserName(user);
  credential->Password(password);
  std::int64_t accepted = 0;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    if (attempt > 10)
      benchmark::DoNotOptimize(
          Windows::System::Launcher::LaunchUriAsync(std::make_shared<Windows::Foundation::Uri>(String(kSettingsPage)))
              .GetResults());
    accepted += agent.ConnectProfileWithPasswordCredentialAsync(profile, credential).GetResults() ==
                VpnManagementErrorStatus::Ok;
  }
  return accepted;
}

void BM_PlatformConnectFirstAttemptOk(benchmark::State& state) {
  CachedProfile::Restore(AcceptEveryConnect);
  auto profile = StandAloneProfile(Servers::One);
  VpnManagementAgent agent;
  std::int64_t ok = 0;
  Run(state, AcceptEveryConnect, 1 << 12, [&] { ok += PlatformConnect(agent, profile, 1); });
  if (ok != state.iterations()) state.SkipWithError("the platform refused a connect");
}
BENCHMARK(BM_PlatformConnectFirstAttemptOk)->Name("Platform/connect/firstAttemptOk");

// --- "connect" whose 100 attempts are all refused at once; the launcher opens
// the settings page at once. Time and allocations per attempt; the depth of
// the stack at the platform's connect call is taken at every attempt.

std::uintptr_t attemptFrames[101];

void RefuseEveryConnect() {
  Vpn().Connect.OnCall([](VpnCall const& call) {
    if (call.number >= 1 && call.number <= 100)
      attemptFrames[call.number] = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return Reply<VpnManagementErrorStatus>(VpnManagementErrorStatus::ServerConnection);
  });
}

// Every connect restarts the stand-in's numbering (an upkeep period of 1), so
// that each one's attempts are 1 to 100.
void BM_ConnectRefused(benchmark::State& state) {
  CachedProfile scene(RefuseEveryConnect);
  CallSite site(scene.builder, u"connect", ConnectArguments());
  std::int64_t growth = 0;
  Run(state, RefuseEveryConnect, 1, [&] {
    site.Call();
    growth = std::max<std::int64_t>(growth, static_cast<std::int64_t>(attemptFrames[1] - attemptFrames[100]));
  });
  CallsPerIteration(state, 100);
  state.counters["stack_growth_bytes"] = static_cast<double>(growth);
  Check(state, site, true, 0);
}
BENCHMARK(BM_ConnectRefused)->Name("Vpn/connect/perRefusedAttempt");

void BM_PlatformConnectRefused(benchmark::State& state) {
  CachedProfile::Restore(RefuseEveryConnect);
  auto profile = StandAloneProfile(Servers::One);
  VpnManagementAgent agent;
  std::int64_t accepted = 0;
  Run(state, RefuseEveryConnect, 1, [&] { accepted += PlatformConnect(agent, profile, 100); });
  CallsPerIteration(state, 100);
  if (accepted != 0) state.SkipWithError("the platform accepted a connect");
}
BENCHMARK(BM_PlatformConnectRefused)->Name("Platform/connect/perRefusedAttempt");

// --- A disconnect that the platform completes from another core, timed from
// the completion to the resolve that the calling thread sees. The calling
// thread has no dispatcher, so the module resumes on the completing core.

std::optional<Pending<VpnManagementErrorStatus>> heldDisconnect;

void HandDisconnectsOver() {
  Vpn().Disconnect.OnCall([](VpnCall const&) {
    return Reply<VpnManagementErrorStatus>::Later(
        [](Pending<VpnManagementErrorStatus> pending) { heldDisconnect = std::move(pending); });
  });
}

// The other core: completes the disconnect held last, stamped.
Partner Completer(Stamp& stamp) {
  return Partner([&stamp](std::int64_t) {
    Pending<VpnManagementErrorStatus> pending = *heldDisconnect;
    stamp.Take();
    pending.Complete(VpnManagementErrorStatus::Ok);
  });
}

void BM_DisconnectFromOtherThread(benchmark::State& state) {
  CachedProfile scene(HandDisconnectsOver);
  CallSite site(scene.builder, u"disconnect", JSValue::Array({}));
  Flag done;
  std::int64_t current = 0;
  struct Signal {
    Flag* done;
    std::int64_t* current;
  } signal{&done, &current};
  site.settledContext = &signal;
  site.onSettled = [](void* context) {
    auto* s = static_cast<Signal*>(context);
    Raise(*s->done, *s->current);
  };
  Stamp stamp;
  Partner partner = Completer(stamp);
  Run(
      state, HandDisconnectsOver, 1 << 12,
      [&] {
        site.Call();
        partner.Hand(++current);
        SpinUntil(done, current);
        stamp.Since(state);
      },
      &partner);
  heldDisconnect.reset();
  Check(state, site, true, 1);
}
BENCHMARK(BM_DisconnectFromOtherThread)->Name("Vpn/disconnect/completedFromOtherThread")->UseManualTime();

// The platform's share of that hand-off: the same operation completed from
// the other core, seen complete by the calling thread, with no module.
void BM_PlatformDisconnectFromOtherThread(benchmark::State& state) {
  CachedProfile::Restore(HandDisconnectsOver);
  auto profile = StandAloneProfile(Servers::None);
  VpnManagementAgent agent;
  Stamp stamp;
  Partner partner = Completer(stamp);
  std::int64_t ticket = 0;
  Run(
      state, HandDisconnectsOver, 1 << 12,
      [&] {
        auto operation = agent.DisconnectProfileAsync(profile);
        partner.Hand(++ticket);
        while (!operation.IsCompleted()) Relax();
        stamp.Since(state);
      },
      &partner);
  heldDisconnect.reset();
}
BENCHMARK(BM_PlatformDisconnectFromOtherThread)->Name("Platform/disconnect/completedFromOtherThread")->UseManualTime();

// --- "getStatus" on 1 to 8 threads at once while a connect runs on another
// thread, waiting on its attempt: every answer comes from the module's two fields.

struct ConnectingModule {
  ReactModuleBuilder builder;
  Windows::Foundation::IInspectable module;
  std::optional<CallSite> connect;
  ConnectingModule() {
    CachedProfile::Restore([] { Vpn().Connect.Always(Reply<VpnManagementErrorStatus>::Hold()); });
    module = RNIpSecVpnProvider(builder);
    connect.emplace(builder, u"connect", ConnectArguments());
    connect->Call();
  }
};

void BM_GetStatusWhileConnecting(benchmark::State& state) {
  // Shared by the threads of every run; it outlives them all.
  static ConnectingModule* scene = new ConnectingModule();
  CallSite site(scene->builder, u"getStatus", JSValue::Array({}));
  {
    AllocationScope allocations(state);
    for (auto _ : state) site.Call();
  }
  state.SetItemsProcessed(state.iterations());
  Check(state, site, true, 1);
}
BENCHMARK(BM_GetStatusWhileConnecting)
    ->Name("Vpn/getStatus/whileConnecting")
    ->Threads(1)
    ->Threads(2)
    ->Threads(4)
    ->Threads(8)
    ->UseRealTime();

// --- "getStatus" on 1 to 8 threads at once while another thread runs connect
// after connect, each of 100 attempts refused at once: the attempt counter
// changes under the readers. Between two connects the answer comes from the
// platform; the share of such answers is reported.

struct AttemptLoop {
  ReactModuleBuilder builder;
  Windows::Foundation::IInspectable module;
  std::atomic<bool> stop{false};
  std::thread thread;

  AttemptLoop() {
    CachedProfile::Restore(RefuseConnects);
    module = RNIpSecVpnProvider(builder);
  }
  static void RefuseConnects() {
    Vpn().Connect.Always(Reply<VpnManagementErrorStatus>(VpnManagementErrorStatus::ServerConnection));
  }
  void Start() {
    stop.store(false);
    thread = std::thread([this] {
      CallSite connect(builder, u"connect", ConnectArguments());
      for (int round = 1; !stop.load(std::memory_order_relaxed); ++round) {
        connect.Call();
        // Between two connects of its own, so that no attempt meets a reset.
        if (round % 16 == 0) CachedProfile::Restore(RefuseConnects);
      }
    });
  }
  void Stop() {
    stop.store(true);
    thread.join();
  }
};

void BM_GetStatusWhileAttemptsRun(benchmark::State& state) {
  static AttemptLoop* scene = new AttemptLoop();
  if (state.thread_index() == 0) scene->Start();
  CallSite site(scene->builder, u"getStatus", JSValue::Array({}));
  std::int64_t fromPlatform = 0;
  {
    AllocationScope allocations(state);
    for (auto _ : state) {
      site.Call();
      fromPlatform += site.Writer()->first != 1;
    }
  }
  if (state.thread_index() == 0) scene->Stop();
  state.SetItemsProcessed(state.iterations());
  state.counters["platform_answers"] =
      benchmark::Counter(static_cast<double>(fromPlatform), benchmark::Counter::kAvgIterations);
  if (site.Settled() != state.iterations()) state.SkipWithError("a call did not settle its promise");
}
BENCHMARK(BM_GetStatusWhileAttemptsRun)
    ->Name("Vpn/getStatus/whileAttemptsRun")
    ->Threads(1)
    ->Threads(2)
    ->Threads(4)
    ->Threads(8)
    ->UseRealTime();

// --- The reject path: the profile is connected and the interval query fails.

void FailIntervalQueries() {
  Vpn().SetConnectionStatus(kProfile, VpnManagementConnectionStatus::Connected);
  NetworkService::Instance().ConnectivityIntervals.Always(
      Reply<Windows::Networking::Connectivity::ConnectivityIntervalList>::Error(Windows::Foundation::HResult::Fail,
                                                                                u"interval query failed"));
}

void BM_GetStatusIntervalQueryFails(benchmark::State& state) {
  Call(state, u"getStatus", JSValue::Array({}), FailIntervalQueries, 1 << 12, false, 0);
}
BENCHMARK(BM_GetStatusIntervalQueryFails)->Name("Vpn/getStatus/intervalQueryFails");

void BM_PlatformIntervalQueryFails(benchmark::State& state) {
  CachedProfile::Restore(FailIntervalQueries);
  auto profile = StandAloneProfile(Servers::None);
  std::int64_t failed = 0;
  Run(state, FailIntervalQueries, 1 << 12, [&] {
    bool connected = profile->ConnectionStatus() == VpnManagementConnectionStatus::Connected;
    auto internet = NetworkInformation::GetInternetConnectionProfile();
    DateTime now = Windows::Foundation::SystemClock::now();
    auto intervals = internet->GetConnectivityIntervalsAsync(now, now, NetworkUsageStates{});
    failed += connected && intervals.IsCompleted();
  });
  if (failed != state.iterations()) state.SkipWithError("the interval query did not fail at once");
}
BENCHMARK(BM_PlatformIntervalQueryFails)->Name("Platform/getStatus/intervalQueryFails");

}  // namespace
}  // namespace quorvel::bench
