#include "platform/vpn/VpnNativeProfile.h"

#include <string>

#include "platform/standin/Trace.h"
#include "platform/vpn/VpnService.h"

namespace Windows::Networking::Vpn {

using Windows::Foundation::String;

namespace {

String NonNull(String const& value) { return value.IsNull() ? String(u"") : value; }

void TraceWrite(char const* property, std::string const& value) {
  StandIn::Trace::Record(std::string("VpnNativeProfile.") + property + " = " + value);
}

std::string Text(bool value) { return value ? "true" : "false"; }
template <class E>
std::string Text(E value) {
  return std::to_string(static_cast<int>(value));
}

}  // namespace

VpnNativeProfile::VpnNativeProfile(VpnNativeProfileSettings settings)
    : settings_(std::move(settings)), servers_(std::make_shared<StringList>(std::move(settings_.servers))) {
  settings_.servers.clear();
}

String VpnNativeProfile::ProfileName() const {
  std::lock_guard lock(mutex_);
  return settings_.profileName;
}

void VpnNativeProfile::ProfileName(String const& value) {
  TraceWrite("ProfileName", StandIn::Quote(value));
  std::lock_guard lock(mutex_);
  settings_.profileName = NonNull(value);
}

bool VpnNativeProfile::AlwaysOn() const {
  std::lock_guard lock(mutex_);
  return settings_.alwaysOn;
}

void VpnNativeProfile::AlwaysOn(bool value) {
  TraceWrite("AlwaysOn", Text(value));
  std::lock_guard lock(mutex_);
  settings_.alwaysOn = value;
}

bool VpnNativeProfile::RememberCredentials() const {
  std::lock_guard lock(mutex_);
  return settings_.rememberCredentials;
}

void VpnNativeProfile::RememberCredentials(bool value) {
  TraceWrite("RememberCredentials", Text(value));
  std::lock_guard lock(mutex_);
  settings_.rememberCredentials = value;
}

bool VpnNativeProfile::RequireVpnClientAppUI() const {
  std::lock_guard lock(mutex_);
  return settings_.requireVpnClientAppUI;
}

void VpnNativeProfile::RequireVpnClientAppUI(bool value) {
  TraceWrite("RequireVpnClientAppUI", Text(value));
  std::lock_guard lock(mutex_);
  settings_.requireVpnClientAppUI = value;
}

VpnNativeProtocolType VpnNativeProfile::NativeProtocolType() const {
  std::lock_guard lock(mutex_);
  return settings_.nativeProtocolType;
}

void VpnNativeProfile::NativeProtocolType(VpnNativeProtocolType value) {
  TraceWrite("NativeProtocolType", Text(value));
  std::lock_guard lock(mutex_);
  settings_.nativeProtocolType = value;
}

VpnRoutingPolicyType VpnNativeProfile::RoutingPolicyType() const {
  std::lock_guard lock(mutex_);
  return settings_.routingPolicyType;
}

void VpnNativeProfile::RoutingPolicyType(VpnRoutingPolicyType value) {
  TraceWrite("RoutingPolicyType", Text(value));
  std::lock_guard lock(mutex_);
  settings_.routingPolicyType = value;
}

VpnAuthenticationMethod VpnNativeProfile::UserAuthenticationMethod() const {
  std::lock_guard lock(mutex_);
  return settings_.userAuthenticationMethod;
}

void VpnNativeProfile::UserAuthenticationMethod(VpnAuthenticationMethod value) {
  TraceWrite("UserAuthenticationMethod", Text(value));
  std::lock_guard lock(mutex_);
  settings_.userAuthenticationMethod = value;
}

String VpnNativeProfile::EapConfiguration() const {
  std::lock_guard lock(mutex_);
  return settings_.eapConfiguration;
}

void VpnNativeProfile::EapConfiguration(String const& value) {
  TraceWrite("EapConfiguration", "(" + std::to_string(value.Size()) + " characters)");
  std::lock_guard lock(mutex_);
  settings_.eapConfiguration = NonNull(value);
}

VpnManagementConnectionStatus VpnNativeProfile::ConnectionStatus() const {
  return VpnService::Instance().OnConnectionStatus(*this);
}

VpnNativeProfileSettings VpnNativeProfile::Settings() const {
  VpnNativeProfileSettings settings;
  {
    std::lock_guard lock(mutex_);
    settings = settings_;
  }
  settings.servers = servers_->Items();
  return settings;
}

String VpnPlugInProfile::ProfileName() const {
  std::lock_guard lock(mutex_);
  return profileName_;
}

void VpnPlugInProfile::ProfileName(String const& value) {
  std::lock_guard lock(mutex_);
  profileName_ = NonNull(value);
}

}  // namespace Windows::Networking::Vpn
