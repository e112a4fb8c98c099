#pragma once
// The platform's launcher: opens what a URI names. Each launch goes to the
// launcher service of the process (LauncherService.h).

#include <memory>

#include "platform/foundation/IAsyncOperation.h"
#include "platform/foundation/Uri.h"

namespace Windows::System {

struct Launcher {
  // Completes with whether the launch succeeded.
  static Windows::Foundation::IAsyncOperation<bool> LaunchUriAsync(
      std::shared_ptr<Windows::Foundation::Uri> const& uri);
};

}  // namespace Windows::System
