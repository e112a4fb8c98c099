#pragma once
// What the platform tells the application about one launch.

#include "platform/foundation/String.h"

namespace Windows::ApplicationModel::Activation {

struct LaunchActivatedEventArgs {
  Windows::Foundation::String Arguments = Windows::Foundation::String(u"");
  bool PrelaunchActivated = false;
};

}  // namespace Windows::ApplicationModel::Activation
