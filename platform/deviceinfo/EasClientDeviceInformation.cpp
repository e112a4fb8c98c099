#include "platform/deviceinfo/EasClientDeviceInformation.h"

#include <unistd.h>

#include <climits>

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
  EasClientDeviceInformationStandIn::Service().Enter(EasClientDeviceInformationStandIn::Call::Create);
}

String EasClientDeviceInformation::FriendlyName() const {
  auto& service = EasClientDeviceInformationStandIn::Service();
  service.Enter(EasClientDeviceInformationStandIn::Call::FriendlyName);
  auto scripted =
      service.With([](EasClientDeviceInformationStandIn::State const& state) { return state.friendlyName; });
  return scripted ? *scripted : HostName();
}

void EasClientDeviceInformationStandIn::SetFriendlyName(String name) {
  Service().With([&](State& state) { state.friendlyName = std::move(name); });
}

void EasClientDeviceInformationStandIn::FailAt(Call call, std::int32_t code, String message) {
  Service().FailAt(call, code, std::move(message));
}

std::vector<EasClientDeviceInformationStandIn::Call> EasClientDeviceInformationStandIn::Calls() {
  return Service().Calls();
}

void EasClientDeviceInformationStandIn::Reset() { Service().Reset(); }

StandIn::Service<EasClientDeviceInformationStandIn::Call, EasClientDeviceInformationStandIn::State>&
EasClientDeviceInformationStandIn::Service() {
  static StandIn::Service<Call, State> service;
  return service;
}

}  // namespace Windows::Security::ExchangeActiveSyncProvisioning
