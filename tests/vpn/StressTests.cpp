// Connect loops whose platform calls complete on other threads, racing with
// disconnects and status queries from further threads. Run in the thread
// sanitizer build: besides its silence, a disconnect's limit must hold (at
// most one attempt after it) and every status must be one the moment allows.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include "tests/vpn/VpnFixture.h"

using namespace quorvel::testing;
using StandIn::Pending;
using StandIn::Reply;
using Windows::Networking::Vpn::VpnCall;
using Status = VpnManagementErrorStatus;

namespace {

// Worker threads that complete pending platform calls in the order posted.
class Completers {
 public:
  explicit Completers(int count) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
  }
  ~Completers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
  }
  void Post(std::function<void()> work) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(work));
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> work;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        work = std::move(queue_.front());
        queue_.pop_front();
      }
      work();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

class Stress : public VpnModuleTest {};

TEST_F(Stress, ConnectLoopsRaceDisconnectsAndStatusQueries) {
  constexpr int kRounds = 60;
  Completers completers(3);
  std::mt19937 random(20261227);
  std::mutex randomMutex;
  auto draw = [&](int below) {
    std::lock_guard lock(randomMutex);
    return static_cast<int>(random() % static_cast<unsigned>(below));
  };

  // Set before the JavaScript disconnect call, and after it returned (by
  // then its store into the counter has landed).
  std::atomic<bool> disconnectStarted{false}, disconnectIssued{false};
  std::atomic<int> attemptsAfterDisconnect{0};
  vpn.Connect.OnCall([&](VpnCall const&) {
    if (disconnectIssued.load()) attemptsAfterDisconnect.fetch_add(1);
    // Mostly refusals, so that loops run long enough to be disconnected.
    Status const answer = draw(40) == 0 ? Status::Ok : Status::ServerConnection;
    return Reply<Status>::Later([&, answer](Pending<Status> pending) {
      completers.Post([pending, answer]() mutable { pending.Complete(answer); });
    });
  });
  auto later = [&](auto pending) { completers.Post([pending]() mutable { pending.Complete(); }); };
  vpn.Disconnect.Always(Reply<Status>::Later(later));
  launcher.LaunchUri.Always(Reply<bool>::Later(later));

  for (int round = 0; round < kRounds; ++round) {
    disconnectStarted = false;
    disconnectIssued = false;
    attemptsAfterDisconnect = 0;
    int const connectsBefore = vpn.Count(VpnCallKind::Connect);
    int const disconnectAt = connectsBefore + 1 + draw(30);
    std::atomic<bool> connectSettled{false};

    auto connect = Connect();
    std::shared_ptr<PromiseCall> disconnect;
    std::thread disconnecter([&] {
      // A loop that succeeds early never reaches the chosen attempt.
      while (!vpn.WaitForCalls(VpnCallKind::Connect, disconnectAt, std::chrono::milliseconds(5)))
        if (connect->IsSettled()) break;
      disconnectStarted = true;
      disconnect = Call(u"disconnect");
      disconnectIssued = true;
    });
    auto query = [&] {
      while (!connectSettled.load()) {
        bool const afterDisconnect = disconnectIssued.load();
        JSValue status = Resolved(Call(u"getStatus"));
        bool const beforeDisconnect = !disconnectStarted.load();
        auto const& fields = status.AsObject();
        std::int64_t const state = fields.at(0).second.AsInt64(), timestamp = fields.at(1).second.AsInt64();
        if (state == 1) {
          // Only the module's own loop answers state 1 here: the platform
          // is never left connecting or disconnecting.
          EXPECT_GE(timestamp, 0);
          EXPECT_LE(timestamp, beforeDisconnect ? 100 : 101);
          if (afterDisconnect) {
            EXPECT_GE(timestamp, 100);
          }
        } else if (state == 2) {
          EXPECT_GT(timestamp, 0);
        } else {
          EXPECT_EQ(status, StatusValue(0, -1));
        }
      }
    };
    std::thread first(query), second(query);

    ASSERT_TRUE(connect->WaitSettled());
    connectSettled = true;
    disconnecter.join();
    first.join();
    second.join();
    ASSERT_TRUE(disconnect->WaitSettled());
    EXPECT_TRUE(connect->IsResolved());
    EXPECT_LE(attemptsAfterDisconnect.load(), 1) << "round " << round;
    EXPECT_LE(vpn.Count(VpnCallKind::Connect) - connectsBefore, 101) << "round " << round;
    // Once the loop has ended, the answer comes from the platform.
    JSValue after = Resolved(Call(u"getStatus"));
    EXPECT_NE(after.AsObject().at(0).second, JSValue(1)) << "round " << round;
  }
}

}  // namespace
