#include "platform/deviceinfo/EasClientDeviceInformation.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/deviceinfo/DeviceInformationService.h"
#include "platform/standin/Trace.h"

namespace Windows::Security::ExchangeActiveSyncProvisioning {

using Windows::Foundation::String;

namespace {

String HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return String(u"");
  return String::FromUtf8(name);
}

}  // namespace

EasClientDeviceInformation::EasClientDeviceInformation() {
  auto& service = DeviceInformationService::Instance();
  service.Create.AnswerNow(service.Record(DeviceInformationCallKind::Create),
                           [](std::optional<std::monostate>) { return std::monostate{}; });
}

String EasClientDeviceInformation::FriendlyName() const {
  auto& service = DeviceInformationService::Instance();
  return service.FriendlyName.AnswerNow(service.Record(DeviceInformationCallKind::FriendlyName),
                                        [](std::optional<String> chosen) { return chosen ? *chosen : HostName(); });
}

DeviceInformationService& DeviceInformationService::Instance() {
  static DeviceInformationService service;
  return service;
}

void DeviceInformationService::Reset() {
  Create.Reset();
  FriendlyName.Reset();
  std::lock_guard lock(mutex_);
  calls_.clear();
}

std::vector<DeviceInformationCallKind> DeviceInformationService::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

DeviceInformationCall DeviceInformationService::Record(DeviceInformationCallKind kind) {
  std::lock_guard lock(mutex_);
  calls_.push_back(kind);
  StandIn::Trace::Record(kind == DeviceInformationCallKind::Create ? "EasClientDeviceInformation()"
                                                                   : "EasClientDeviceInformation.FriendlyName");
  return {kind, static_cast<int>(std::count(calls_.begin(), calls_.end(), kind))};
}

}  // namespace Windows::Security::ExchangeActiveSyncProvisioning
