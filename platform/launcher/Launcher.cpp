/*
 * Hands each launch of a non-null URI to a process-wide service that logs it under a mutex, wakes
 * waiting threads and then takes the answer from a script, with true as the fallback.
 */
#include "platform/launcher/Launcher.h"

#include "platform/foundation/HResultError.h"
#include "platform/launcher/LauncherService.h"
#include "platform/standin/Trace.h"

namespace Windows::System {

using Windows::Foundation::IAsyncOperation;
using Windows::Foundation::String;

IAsyncOperation<bool> Launcher::LaunchUriAsync(std::shared_ptr<Windows::Foundation::Uri> const& uri) {
  // Thrown before the service is reached, so a null URI leaves no recorded call and wakes no
  // waiter.
  if (!uri) throw Windows::Foundation::HResultError(Windows::Foundation::HResult::InvalidArg, u"The URI is null");
  return LauncherService::Instance().OnLaunchUri(uri->AbsoluteUri());
}

LauncherService& LauncherService::Instance() {
  static LauncherService service;
  return service;
}

void LauncherService::Reset() {
  LaunchUri.Reset();
  std::lock_guard lock(mutex_);
  calls_.clear();
}

std::vector<LaunchCall> LauncherService::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

int LauncherService::Count() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(calls_.size());
}

bool LauncherService::WaitForCalls(int count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate is tested before the first wait, so a count already reached returns true at
  // once; false means the timeout passed first.
  return called_.wait_for(lock, timeout, [&] { return static_cast<int>(calls_.size()) >= count; });
}

IAsyncOperation<bool> LauncherService::OnLaunchUri(String const& uri) {
  LaunchCall call;
  {
    std::lock_guard lock(mutex_);
    call = {static_cast<int>(calls_.size()) + 1, uri};
    calls_.push_back(call);
    StandIn::Trace::Record("Launcher.LaunchUriAsync(\"" + uri.ToUtf8() + "\")");
  }
  // Signalled after the lock is released, so a woken waiter can take mutex_.
  called_.notify_all();
  return LaunchUri.Answer(call, [](std::optional<bool> chosen) { return chosen.value_or(true); });
}

}  // namespace Windows::System
