#pragma once
// What the platform tells about this device; here, its friendly name.

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::Security::ExchangeActiveSyncProvisioning {

class EasClientDeviceInformation : public Windows::Foundation::Object {
 public:
  EasClientDeviceInformation();

  Windows::Foundation::String FriendlyName() const;
};

}  // namespace Windows::Security::ExchangeActiveSyncProvisioning
