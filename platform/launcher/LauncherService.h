#pragma once
// The stand-in for the operating system's launcher: one per process, reset by
// tests. It records every launch with its URI and answers as its script says
// (platform/standin/Script.h); its own answer is true, a successful launch.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/foundation/String.h"
#include "platform/standin/Script.h"

namespace Windows::System {

struct LaunchCall {
  int number = 0;  // 1 for the first launch since Reset
  Windows::Foundation::String uri;
};

class LauncherService {
 public:
  static LauncherService& Instance();

  void Reset();

  std::vector<LaunchCall> Calls() const;
  int Count() const;
  bool WaitForCalls(int count, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

  StandIn::Script<bool, LaunchCall> LaunchUri;

  // Called by Launcher.
  Windows::Foundation::IAsyncOperation<bool> OnLaunchUri(Windows::Foundation::String const& uri);

 private:
  LauncherService() = default;

  mutable std::mutex mutex_;
  mutable std::condition_variable called_;
  std::vector<LaunchCall> calls_;
};

}  // namespace Windows::System
