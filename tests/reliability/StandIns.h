#pragma once
// What the reliability tests share: every stand-in service back to its own
// answers, the module objects reached through their registration entries,
// and threads that complete pending platform calls.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/react/JSValue.h"
#include "tests/support/Canary.h"
#include "tests/support/RecordingModuleBuilder.h"

namespace reliability {

using Microsoft::ReactNative::JSValue;
using quorvel::testing::CanaryConnectArguments;
using quorvel::testing::PromiseCall;
using quorvel::testing::RecordingModuleBuilder;

// No stored profile, no recorded call, no script, an empty trace, and the
// system clock fixed at kNow with an internet connection up since kOnline.
void ResetStandIns();
inline constexpr std::int64_t kNowMilliseconds = 1'798'761'600'000;  // 2027-01-01T00:00:00Z
inline constexpr std::int64_t kOnlineMilliseconds = kNowMilliseconds - 1'234'567;

// A module object registered on its own builder, the way the host holds it.
struct Module {
  RecordingModuleBuilder builder;
  Windows::Foundation::IInspectable object;
};
std::unique_ptr<Module> MakeVpnModule();
std::unique_ptr<Module> MakeUtilsModule();

inline JSValue StatusValue(std::int64_t state, std::int64_t timestamp) {
  return JSValue(JSValue::ObjectType{{u"state", state}, {u"timestamp", timestamp}});
}

// Threads that each run the work posted to them, in order.
class Completers {
 public:
  explicit Completers(int count);
  ~Completers();
  Completers(Completers const&) = delete;
  Completers& operator=(Completers const&) = delete;

  int Count() const noexcept { return static_cast<int>(lanes_.size()); }
  void Post(int lane, std::function<void()> work);

 private:
  struct Lane {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::thread thread;
  };
  static void Run(Lane& lane);

  std::vector<std::unique_ptr<Lane>> lanes_;
};

}  // namespace reliability
