#pragma once
// The stand-in behind EasClientDeviceInformation: one per process, reset by
// tests. It records every call in order and lets a test script each one
// (platform/standin/Script.h). Its own friendly name is the host name.

#include <mutex>
#include <variant>
#include <vector>

#include "platform/foundation/String.h"
#include "platform/standin/CallLog.h"
#include "platform/standin/Script.h"

namespace Windows::Security::ExchangeActiveSyncProvisioning {

enum class DeviceInformationCallKind { Create, FriendlyName };

struct DeviceInformationCall {
  DeviceInformationCallKind kind;
  int number = 0;  // 1 for the first call of its kind since Reset
};

class DeviceInformationService {
 public:
  static DeviceInformationService& Instance();

  void Reset();
  StandIn::CallLog<DeviceInformationCall> const& Log() const noexcept { return log_; }

  StandIn::Script<std::monostate, DeviceInformationCall> Create;
  StandIn::Script<Windows::Foundation::String, DeviceInformationCall> FriendlyName;

  // Called by EasClientDeviceInformation.
  DeviceInformationCall Record(DeviceInformationCallKind kind);

 private:
  DeviceInformationService() = default;

  StandIn::CallLog<DeviceInformationCall> log_;
};

}  // namespace Windows::Security::ExchangeActiveSyncProvisioning
