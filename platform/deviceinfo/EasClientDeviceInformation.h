#pragma once
// What the platform tells about this device; here, its friendly name, which
// on this machine is the host name.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"
#include "platform/storage/StandInService.h"

namespace Windows::Security::ExchangeActiveSyncProvisioning {

class EasClientDeviceInformation : public Windows::Foundation::Object {
 public:
  EasClientDeviceInformation();

  Windows::Foundation::String FriendlyName() const;
};

// Test control of the device information.
class EasClientDeviceInformationStandIn {
 public:
  enum class Call { Create, FriendlyName };

  // The name of every later answer, in place of the host name.
  static void SetFriendlyName(Windows::Foundation::String name);
  static void FailAt(Call call, std::int32_t code, Windows::Foundation::String message);
  static std::vector<Call> Calls();
  static void Reset();

 private:
  friend class EasClientDeviceInformation;
  struct State {
    std::optional<Windows::Foundation::String> friendlyName;
  };
  static StandIn::Service<Call, State>& Service();
};

}  // namespace Windows::Security::ExchangeActiveSyncProvisioning
