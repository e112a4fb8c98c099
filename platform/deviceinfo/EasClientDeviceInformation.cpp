/*
 * Answers the device's friendly name with the host name unless a script chooses another. The
 * constructor and FriendlyName both record their call with the one process-wide service, then pass
 * that record to the matching script along with a function that makes the answer.
 */
#include "platform/deviceinfo/EasClientDeviceInformation.h"

#include <unistd.h>

#include <climits>

#include "platform/deviceinfo/DeviceInformationService.h"

namespace Windows::Security::ExchangeActiveSyncProvisioning {

using Windows::Foundation::String;

namespace {

String HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  // The last byte is withheld from gethostname and stays zero, so a truncated name is still
  // terminated. A failure gives an empty text, not null.
  if (gethostname(name, sizeof name - 1) != 0) return String(u"");
  return String::FromUtf8(name);
}

char const* Describe(DeviceInformationCallKind kind) {
  switch (kind) {
    case DeviceInformationCallKind::Create: return "EasClientDeviceInformation()";
    case DeviceInformationCallKind::FriendlyName: return "EasClientDeviceInformation.FriendlyName";
  }
  return "EasClientDeviceInformation";
}

}  // namespace

EasClientDeviceInformation::EasClientDeviceInformation() {
  auto& service = DeviceInformationService::Instance();
  service.Create.AnswerNow(service.Record(DeviceInformationCallKind::Create),
                           [](std::optional<std::monostate>) { return std::monostate{}; });
}

String EasClientDeviceInformation::FriendlyName() const {
  auto& service = DeviceInformationService::Instance();
  // The host name is read only when no name was chosen, and afresh each time.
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
  log_.Clear();
}

DeviceInformationCall DeviceInformationService::Record(DeviceInformationCallKind kind) {
  return log_.Record({kind}, Describe(kind));
}

}  // namespace Windows::Security::ExchangeActiveSyncProvisioning
