// Seeded interleavings: many short scenarios of "connect", "disconnect",
// "remove" and "getStatus" on one module object from 2 to 4 caller threads,
// with every platform call completed at once or later on a completer thread,
// both chosen by a random source seeded per scenario. Each scenario checks
// what holds under any interleaving: attempts per connect, the limit that a
// disconnect sets, the statuses that each moment allows, one settlement per
// promise, and an end to everything within a bound.
//
// QUORVEL_SEED=n replays seed n alone; QUORVEL_SEEDS=count and
// QUORVEL_FIRST_SEED=n choose the range run (default: 2000 seeds from 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatcher.h"
#include "platform/launcher/LauncherService.h"
#include "platform/networking/NetworkService.h"
#include "platform/vpn/VpnService.h"
#include "tests/reliability/StandIns.h"
#include "tests/support/Canary.h"

using namespace reliability;
using StandIn::Pending;
using StandIn::Reply;
using Windows::Networking::Vpn::VpnCall;
using Windows::Networking::Vpn::VpnCallKind;
using Windows::Networking::Vpn::VpnService;
using Status = Windows::Networking::Vpn::VpnManagementErrorStatus;

namespace {

constexpr auto kScenarioBound = std::chrono::seconds(60);
constexpr int kMaxTry = 100;

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::optional<std::uint64_t> EnvironmentNumber(char const* name) {
  char const* text = std::getenv(name);
  if (!text || !*text) return std::nullopt;
  return std::strtoull(text, nullptr, 10);
}

enum class Op { Connect, Disconnect, Remove, GetStatus };
char const* NameOf(Op op) {
  constexpr char const* names[] = {"connect", "disconnect", "remove", "getStatus"};
  return names[static_cast<int>(op)];
}

// One JavaScript call as a caller made it. Positions are indices into the
// VPN service's record of calls: `before` was taken just before the delegate
// was called, `after` just after it returned.
struct Issued {
  Op op;
  int caller = 0;
  int connect = -1;  // the connect's number, which its user name carries
  std::size_t before = 0, after = 0;
  std::shared_ptr<PromiseCall> promise;
};

// A step of a caller's script: an operation, issued once the platform has
// seen `gate` connect attempts (or every connect issued so far has ended).
struct Step {
  Op op;
  int gate = 0;
};

// How the platform answers in one scenario.
struct Policy {
  std::uint64_t seed;
  int laterPercent;   // calls completed later on a completer thread
  int okPerMille;     // connect attempts answered Ok
  int errorPerMille;  // calls that end with an error
};

// What one scenario runs: chosen from its seed alone.
struct Plan {
  Policy policy;
  bool brenvoStored;
  bool plugInStored;
  std::vector<std::vector<Step>> callers;
  // Callers that issue their calls from a dispatcher's thread, where every
  // call resumes after each of its waits; they take no gates, which would
  // hold up the very resumptions they wait for.
  std::vector<bool> onDispatcher;
};

Plan MakePlan(std::uint64_t seed) {
  std::mt19937_64 random(Mix(seed));
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  Plan plan;
  constexpr int later[] = {0, 50, 100};
  constexpr int ok[] = {0, 20, 100, 500};
  constexpr int errors[] = {0, 0, 10};
  plan.policy = {seed, later[below(3)], ok[below(4)], errors[below(3)]};
  plan.brenvoStored = below(10) < 7;
  plan.plugInStored = below(20) == 0;
  int const callers = 2 + below(3);
  for (int c = 0; c < callers; ++c) {
    std::vector<Step> steps(static_cast<std::size_t>(1 + below(4)));
    for (auto& step : steps) {
      int const pick = below(20);
      step.op = pick < 5 ? Op::Connect : pick < 10 ? Op::Disconnect : pick < 12 ? Op::Remove : Op::GetStatus;
      step.gate = below(3) == 0 ? 0 : 1 + below(110);
    }
    plan.callers.push_back(std::move(steps));
    plan.onDispatcher.push_back(below(4) == 0);
  }
  return plan;
}

// Scripts a platform call: at once or later on a lane, with an error now and
// then, and otherwise with `value` (nullopt: the service's own answer). Each
// choice comes from the seed and the call's number, not from the order in
// which threads happen to draw.
template <class T, class Call>
void Drive(StandIn::Script<T, Call>& script, Policy policy, std::uint64_t salt, Completers& completers,
           std::function<std::optional<T>(std::uint64_t, Call const&)> value) {
  script.OnCall([=, &completers](Call const& call) -> Reply<T> {
    std::uint64_t const draw = Mix(policy.seed ^ Mix(salt * 1000003 + static_cast<std::uint64_t>(call.number)));
    bool const fails = static_cast<int>(draw % 1000) < policy.errorPerMille;
    bool const later = static_cast<int>((draw >> 10) % 100) < policy.laterPercent;
    int const lane = static_cast<int>((draw >> 20) % static_cast<std::uint64_t>(completers.Count()));
    std::optional<T> chosen = fails ? std::nullopt : value(draw >> 24, call);
    std::int32_t const code = -2147024000 - static_cast<std::int32_t>(draw % 97);
    if (!later) {
      if (fails) return Reply<T>::Error(code, u"seeded failure");
      return chosen ? Reply<T>(*chosen) : Reply<T>();
    }
    return Reply<T>::Later([=, &completers](Pending<T> pending) {
      completers.Post(lane, [=]() mutable {
        if (fails) pending.Fail(code, u"seeded failure");
        else if (chosen) pending.Complete(*chosen);
        else pending.Complete();
      });
    });
  });
}

struct Figures {
  std::uint64_t seeds = 0;
  std::uint64_t calls = 0;
  std::uint64_t attempts = 0;
  std::uint64_t aboveLimit = 0;          // statuses {1, n} with n above 100
  std::uint64_t beforeFirst = 0;         // statuses {1, 0}
  std::uint64_t disconnectsInLoops = 0;  // disconnects that landed while a loop ran
};

class Scenario {
 public:
  Scenario(std::uint64_t seed, Completers& completers, Figures& figures)
      : seed_(seed), plan_(MakePlan(seed)), completers_(completers), figures_(figures) {}

  // Runs the scenario and checks it; false when it did not end in time.
  bool Run() {
    ResetStandIns();
    Script();
    if (plan_.plugInStored) vpn_.StorePlugIn(u"Other");
    if (plan_.brenvoStored) vpn_.StoreNative(u"Brenvo");
    module_ = MakeVpnModule();

    std::vector<std::thread> callers;
    std::vector<std::unique_ptr<Windows::Foundation::DispatcherThread>> dispatchers;
    std::size_t steps = 0;
    for (std::size_t c = 0; c < plan_.callers.size(); ++c) {
      steps += plan_.callers[c].size();
      if (plan_.onDispatcher[c]) {
        dispatchers.push_back(std::make_unique<Windows::Foundation::DispatcherThread>());
        dispatchers.back()->Get().Post([this, c] { RunCaller(static_cast<int>(c)); });
      } else {
        callers.emplace_back([this, c] { RunCaller(static_cast<int>(c)); });
      }
    }
    for (auto& caller : callers) caller.join();

    auto const deadline = std::chrono::steady_clock::now() + kScenarioBound;
    {
      std::unique_lock lock(mutex_);
      if (!allIssued_.wait_until(lock, deadline, [&] { return issued_.size() == steps; })) {
        ADD_FAILURE() << "seed " << seed_ << ": a dispatcher's caller did not issue its calls";
        return false;
      }
    }
    for (auto const& issued : issued_) {
      auto const left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (!issued.promise->WaitSettled(std::max(left, std::chrono::milliseconds(0)))) {
        ADD_FAILURE() << "seed " << seed_ << ": \"" << NameOf(issued.op) << "\" of caller " << issued.caller
                      << " did not settle within " << kScenarioBound.count() << " s";
        return false;
      }
    }
    // Everything posted to the dispatchers has run by now; they stop here.
    dispatchers.clear();
    Check();
    CheckTheEnd();
    quorvel::testing::CanaryCheckpoint();
    ++figures_.seeds;
    figures_.calls += issued_.size();
    return true;
  }

 private:
  void Script() {
    Policy const policy = plan_.policy;
    auto own = [](std::uint64_t, auto const&) { return std::nullopt; };
    Drive<Windows::Networking::Vpn::VpnProfileList, VpnCall>(vpn_.GetProfiles, policy, 1, completers_, own);
    auto submission = [](std::uint64_t draw, VpnCall const&) -> std::optional<Status> {
      if (draw % 10 != 0) return Status::Ok;
      return static_cast<Status>(1 + draw / 10 % 19);
    };
    Drive<Status, VpnCall>(vpn_.AddProfile, policy, 2, completers_, submission);
    Drive<Status, VpnCall>(vpn_.UpdateProfile, policy, 3, completers_, submission);
    Drive<Status, VpnCall>(vpn_.Connect, policy, 4, completers_,
                           [policy](std::uint64_t draw, VpnCall const&) -> std::optional<Status> {
                             if (static_cast<int>(draw % 1000) < policy.okPerMille) return Status::Ok;
                             return static_cast<Status>(1 + draw / 1000 % 19);
                           });
    auto ownOrRefused = [](std::uint64_t draw, VpnCall const&) -> std::optional<Status> {
      if (draw % 4 != 0) return std::nullopt;
      return static_cast<Status>(draw / 4 % 20);
    };
    Drive<Status, VpnCall>(vpn_.Disconnect, policy, 5, completers_, ownOrRefused);
    Drive<Status, VpnCall>(vpn_.DeleteProfile, policy, 6, completers_, ownOrRefused);
    Drive<bool, Windows::System::LaunchCall>(Windows::System::LauncherService::Instance().LaunchUri, policy, 7,
                                             completers_, own);
    Drive<Windows::Networking::Connectivity::ConnectivityIntervalList, Windows::Networking::Connectivity::NetworkCall>(
        Windows::Networking::Connectivity::NetworkService::Instance().ConnectivityIntervals, policy, 8, completers_,
        own);
  }

  void RunCaller(int caller) {
    for (Step const& step : plan_.callers[static_cast<std::size_t>(caller)]) {
      if (step.gate && !plan_.onDispatcher[static_cast<std::size_t>(caller)]) WaitForGate(step.gate);
      Issued issued;
      issued.op = step.op;
      issued.caller = caller;
      std::u16string method;
      JSValue arguments = JSValue::Array({});
      switch (step.op) {
        case Op::Connect:
          issued.connect = nextConnect_.fetch_add(1);
          method = u"connect";
          arguments =
              CanaryConnectArguments(u"s" + Number(issued.connect) + u".example", u"#" + Number(issued.connect));
          break;
        case Op::Disconnect: method = u"disconnect"; break;
        case Op::Remove: method = u"remove"; break;
        case Op::GetStatus: method = u"getStatus"; break;
      }
      issued.before = vpn_.Log().Size();
      issued.promise = quorvel::testing::WatchedCall(module_->builder, method, arguments);
      issued.after = vpn_.Log().Size();
      {
        std::lock_guard lock(mutex_);
        issued_.push_back(std::move(issued));
      }
      allIssued_.notify_all();
    }
  }

  static std::u16string Number(int n) {
    std::string const text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
  }

  // Until the platform has seen `gate` connect attempts, or no connect
  // issued so far is still running.
  void WaitForGate(int gate) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!vpn_.Log().WaitFor(VpnCallKind::Connect, gate, std::chrono::milliseconds(1))) {
      if (std::chrono::steady_clock::now() > deadline) return;
      std::lock_guard lock(mutex_);
      bool const running = std::any_of(issued_.begin(), issued_.end(), [](Issued const& issued) {
        return issued.op == Op::Connect && !issued.promise->IsSettled();
      });
      if (!running) return;
    }
  }

  // The connect number that a recorded attempt's user name carries.
  static int ConnectOf(VpnCall const& call) {
    std::u16string_view name = call.userName.View();
    auto const hash = name.rfind(u'#');
    return hash == std::u16string_view::npos ? -1 : std::stoi(Windows::Foundation::ToUtf8(name.substr(hash + 1)));
  }

  void Check() {
    std::vector<VpnCall> const record = vpn_.Log().Calls();
    constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();
    // Per connect: where it was issued, and its attempts' positions.
    std::map<int, Issued const*> connects;
    std::map<int, std::vector<std::size_t>> attempts;
    for (auto const& issued : issued_)
      if (issued.op == Op::Connect) connects[issued.connect] = &issued;
    for (std::size_t i = 0; i < record.size(); ++i)
      if (record[i].kind == VpnCallKind::Connect) attempts[ConnectOf(record[i])].push_back(i);
    figures_.attempts += static_cast<std::uint64_t>(vpn_.Log().Count(VpnCallKind::Connect));
    auto first = [&](int c) { return attempts[c].empty() ? kNever : attempts[c].front(); };
    auto last = [&](int c) { return attempts[c].empty() ? 0 : attempts[c].back(); };
    // Another connect may have reset the counter between the moments whose
    // record sizes are `from` and `to`: its reset lies after it was issued
    // and before its first attempt, which can be the very next call recorded.
    auto resetMayFall = [&](int except, std::size_t from, std::size_t to) {
      for (auto const& [d, issued] : connects)
        if (d != except && issued->before < to && first(d) >= from) return true;
      return false;
    };

    for (auto const& [c, issued] : connects) {
      int const made = static_cast<int>(attempts[c].size());
      if (!resetMayFall(c, issued->before, last(c))) {
        EXPECT_LE(made, kMaxTry) << "seed " << seed_ << ", connect " << c;
      }
      EXPECT_LE(made, kMaxTry * static_cast<int>(connects.size()) + static_cast<int>(connects.size()))
          << "seed " << seed_ << ", connect " << c;
    }
    for (auto const& disconnect : issued_) {
      if (disconnect.op != Op::Disconnect) continue;
      for (auto const& [c, issued] : connects) {
        // The loop had begun its attempts before the store, and no reset can
        // have come after it.
        if (first(c) >= disconnect.before || resetMayFall(c, disconnect.before, std::max(last(c), disconnect.after)))
          continue;
        auto const after = std::count_if(attempts[c].begin(), attempts[c].end(),
                                         [&](std::size_t at) { return at >= disconnect.after; });
        if (last(c) >= disconnect.before) ++figures_.disconnectsInLoops;
        EXPECT_LE(after, 1) << "seed " << seed_ << ": connect " << c << " went on after a disconnect";
      }
    }

    int const connectCount = static_cast<int>(connects.size());
    for (auto const& issued : issued_) {
      std::ostringstream where;
      where << "seed " << seed_ << ", \"" << NameOf(issued.op) << "\" of caller " << issued.caller;
      EXPECT_EQ(issued.promise->Settlements(), 1) << where.str();
      JSValue const value = issued.promise->Value();
      // Without a failing platform call there is nothing to reject.
      bool const failures = plan_.policy.errorPerMille > 0 || plan_.plugInStored;
      if (!failures) {
        EXPECT_TRUE(issued.promise->IsResolved()) << where.str();
      }
      if (issued.promise->IsRejected()) {
        ASSERT_EQ(value.Type(), Microsoft::ReactNative::JSValueType::Object) << where.str();
        ASSERT_EQ(value.AsObject().size(), 4u) << where.str();
        EXPECT_EQ(value.AsObject()[0].first, u"code") << where.str();
        continue;
      }
      if (issued.op != Op::GetStatus) {
        EXPECT_EQ(value.Type(), Microsoft::ReactNative::JSValueType::Boolean) << where.str();
        continue;
      }
      ASSERT_EQ(value.Type(), Microsoft::ReactNative::JSValueType::Object) << where.str();
      std::int64_t const state = value.AsObject().at(0).second.AsInt64();
      std::int64_t const timestamp = value.AsObject().at(1).second.AsInt64();
      where << " answered {" << state << ", " << timestamp << "}";
      switch (state) {
        case 0: EXPECT_EQ(timestamp, -1) << where.str(); break;
        case 2: EXPECT_EQ(timestamp, kOnlineMilliseconds) << where.str(); break;
        case 1: {
          // The platform is never left connecting or disconnecting here: a
          // state 1 is the module's own loop, with its counter.
          EXPECT_GE(timestamp, 0) << where.str();
          EXPECT_LE(timestamp, kMaxTry + connectCount) << where.str();
          if (timestamp > kMaxTry) ++figures_.aboveLimit;
          if (timestamp == 0) ++figures_.beforeFirst;
          // After a disconnect's store, the counter stays at the limit or
          // above until a connect resets it.
          for (auto const& disconnect : issued_)
            if (disconnect.op == Op::Disconnect && disconnect.after <= issued.before &&
                !resetMayFall(-1, disconnect.before, issued.after)) {
              EXPECT_GE(timestamp, kMaxTry) << where.str() << " after a disconnect";
            }
          break;
        }
        default: ADD_FAILURE() << where.str();
      }
    }
  }

  // Once every call has settled, no loop runs: the answer comes from the
  // platform, unless a connect ended in an error during its attempts, which
  // leaves the loop marked running.
  void CheckTheEnd() {
    bool const markLeft = std::any_of(issued_.begin(), issued_.end(), [](Issued const& issued) {
      return issued.op == Op::Connect && issued.promise->IsRejected();
    });
    auto status = quorvel::testing::WatchedCall(module_->builder, u"getStatus", JSValue::Array({}));
    ASSERT_TRUE(status->WaitSettled()) << "seed " << seed_;
    if (markLeft || status->IsRejected()) return;
    EXPECT_NE(status->Value().AsObject().at(0).second, JSValue(1))
        << "seed " << seed_ << ": a loop still marked running";
  }

  std::uint64_t const seed_;
  Plan const plan_;
  Completers& completers_;
  Figures& figures_;
  VpnService& vpn_ = VpnService::Instance();
  std::unique_ptr<Module> module_;
  std::atomic<int> nextConnect_{0};
  std::mutex mutex_;
  std::condition_variable allIssued_;
  std::vector<Issued> issued_;
};

TEST(SeededInterleavings, EveryInvariantHoldsForEverySeed) {
  std::uint64_t first = EnvironmentNumber("QUORVEL_FIRST_SEED").value_or(1);
  std::uint64_t count = EnvironmentNumber("QUORVEL_SEEDS").value_or(2000);
  if (auto replay = EnvironmentNumber("QUORVEL_SEED")) {
    first = *replay;
    count = 1;
  }
  Completers completers(3);
  Figures figures;
  std::vector<std::uint64_t> failed;
  for (std::uint64_t seed = first; seed < first + count; ++seed) {
    int const failuresBefore = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    bool const ended = Scenario(seed, completers, figures).Run();
    int const failuresAfter = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    if (failuresAfter != failuresBefore) failed.push_back(seed);
    // A scenario that did not end leaves calls in flight: stop here.
    if (!ended) break;
  }
  ResetStandIns();
  std::printf(
      "seeds run: %llu, calls: %llu, connect attempts: %llu, disconnects during a loop: %llu, "
      "statuses {1, n>100}: %llu, {1, 0}: %llu\n",
      static_cast<unsigned long long>(figures.seeds), static_cast<unsigned long long>(figures.calls),
      static_cast<unsigned long long>(figures.attempts), static_cast<unsigned long long>(figures.disconnectsInLoops),
      static_cast<unsigned long long>(figures.aboveLimit), static_cast<unsigned long long>(figures.beforeFirst));
  for (auto seed : failed)
    std::printf("failed seed %llu: replay with QUORVEL_SEED=%llu\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed));
  EXPECT_TRUE(failed.empty());
}

}  // namespace
