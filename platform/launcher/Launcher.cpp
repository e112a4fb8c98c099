#include "platform/launcher/Launcher.h"

#include "platform/foundation/HResultError.h"
#include "platform/launcher/LauncherService.h"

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
  log_.Clear();
}

IAsyncOperation<bool> LauncherService::OnLaunchUri(String const& uri) {
  LaunchCall call =
      log_.Record({LaunchCallKind::LaunchUri, 0, uri}, "Launcher.LaunchUriAsync(\"" + uri.ToUtf8() + "\")");
  return LaunchUri.Answer(call, [](std::optional<bool> chosen) { return chosen.value_or(true); });
}

}  // namespace Windows::System
