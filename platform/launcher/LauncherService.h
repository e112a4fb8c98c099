#pragma once
// The stand-in for the operating system's launcher: one per process, reset by
// tests. It records every launch with its URI (platform/standin/CallLog.h) and
// answers as its script says (platform/standin/Script.h); its own answer is
// true, a successful launch.

#include "platform/foundation/String.h"
#include "platform/standin/CallLog.h"
#include "platform/standin/Script.h"

namespace Windows::System {

enum class LaunchCallKind { LaunchUri };

struct LaunchCall {
  LaunchCallKind kind;
  int number = 0;  // 1 for the first launch since Reset
  Windows::Foundation::String uri{};
};

class LauncherService {
 public:
  static LauncherService& Instance();

  void Reset();

  StandIn::CallLog<LaunchCall> const& Log() const noexcept { return log_; }

  StandIn::Script<bool, LaunchCall> LaunchUri;

  // Called by Launcher.
  Windows::Foundation::IAsyncOperation<bool> OnLaunchUri(Windows::Foundation::String const& uri);

 private:
  LauncherService() = default;

  StandIn::CallLog<LaunchCall> log_;
};

}  // namespace Windows::System
