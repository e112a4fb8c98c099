#pragma once
// The platform's view of the device's network connections.

#include <memory>

#include "platform/networking/ConnectionProfile.h"

namespace Windows::Networking::Connectivity {

struct NetworkInformation {
  // The connection that reaches the internet, or null when there is none.
  static std::shared_ptr<ConnectionProfile> GetInternetConnectionProfile();
};

}  // namespace Windows::Networking::Connectivity
