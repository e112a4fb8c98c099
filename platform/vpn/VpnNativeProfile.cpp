/*
 * Keeps a profile's settings behind a lock and reports each property write on a native profile to
 * VpnService before storing it. The native getters and setters go through Get and Set, which reach
 * a setting by member pointer. The server list is a separate shared object with a lock of its own,
 * and Settings joins both into one value for the service. The connection status is not kept here
 * but asked of the service.
 */
#include "platform/vpn/VpnNativeProfile.h"

#include <string>

#include "platform/standin/Trace.h"
#include "platform/vpn/VpnService.h"

namespace Windows::Networking::Vpn {

using Windows::Foundation::String;

namespace {

// ProfileName traces the caller's own value but stores this result, so the log can show a null
// that readers get back as empty text.
String NonNull(String const& value) { return value.IsNull() ? String(u"") : value; }

std::string Text(bool value) { return value ? "true" : "false"; }
// An enumeration is traced as its number, so IpsecIkev2 becomes "2". A bool takes the overload
// above, since a plain function wins over an equally good template.
template <class E>
std::string Text(E value) {
  return std::to_string(static_cast<int>(value));
}

}  // namespace

// The move relies on the order of the members in the class: settings_ is declared first, so it is
// already built when servers_ takes the list out of it.
VpnNativeProfile::VpnNativeProfile(VpnNativeProfileSettings settings)
    : settings_(std::move(settings)), servers_(std::make_shared<StringList>(std::move(settings_.servers))) {
  // A moved-from vector has no specified content; clearing it leaves servers_ as the one holder of
  // the list.
  settings_.servers.clear();
}

template <class T>
T VpnNativeProfile::Get(T VpnNativeProfileSettings::*setting) const {
  std::lock_guard lock(mutex_);
  // The copy is made before the lock is released, so a later write on another thread cannot change
  // what the caller got.
  return settings_.*setting;
}

template <class T>
void VpnNativeProfile::Set(char const* property, std::string const& traced, T VpnNativeProfileSettings::*setting,
                           T value) {
  // Runs before the lock is taken, so the service is called while this profile's mutex is free.
  VpnService::Instance().OnSetProperty(*this, property, traced);
  std::lock_guard lock(mutex_);
  settings_.*setting = std::move(value);
}

String VpnNativeProfile::ProfileName() const { return Get(&VpnNativeProfileSettings::profileName); }
void VpnNativeProfile::ProfileName(String const& value) {
  Set("ProfileName", StandIn::Quote(value), &VpnNativeProfileSettings::profileName, NonNull(value));
}

bool VpnNativeProfile::AlwaysOn() const { return Get(&VpnNativeProfileSettings::alwaysOn); }
void VpnNativeProfile::AlwaysOn(bool value) {
  Set("AlwaysOn", Text(value), &VpnNativeProfileSettings::alwaysOn, value);
}

bool VpnNativeProfile::RememberCredentials() const { return Get(&VpnNativeProfileSettings::rememberCredentials); }
void VpnNativeProfile::RememberCredentials(bool value) {
  Set("RememberCredentials", Text(value), &VpnNativeProfileSettings::rememberCredentials, value);
}

bool VpnNativeProfile::RequireVpnClientAppUI() const { return Get(&VpnNativeProfileSettings::requireVpnClientAppUI); }
void VpnNativeProfile::RequireVpnClientAppUI(bool value) {
  Set("RequireVpnClientAppUI", Text(value), &VpnNativeProfileSettings::requireVpnClientAppUI, value);
}

VpnNativeProtocolType VpnNativeProfile::NativeProtocolType() const {
  return Get(&VpnNativeProfileSettings::nativeProtocolType);
}
void VpnNativeProfile::NativeProtocolType(VpnNativeProtocolType value) {
  Set("NativeProtocolType", Text(value), &VpnNativeProfileSettings::nativeProtocolType, value);
}

VpnRoutingPolicyType VpnNativeProfile::RoutingPolicyType() const {
  return Get(&VpnNativeProfileSettings::routingPolicyType);
}
void VpnNativeProfile::RoutingPolicyType(VpnRoutingPolicyType value) {
  Set("RoutingPolicyType", Text(value), &VpnNativeProfileSettings::routingPolicyType, value);
}

VpnAuthenticationMethod VpnNativeProfile::UserAuthenticationMethod() const {
  return Get(&VpnNativeProfileSettings::userAuthenticationMethod);
}
void VpnNativeProfile::UserAuthenticationMethod(VpnAuthenticationMethod value) {
  Set("UserAuthenticationMethod", Text(value), &VpnNativeProfileSettings::userAuthenticationMethod, value);
}

String VpnNativeProfile::EapConfiguration() const { return Get(&VpnNativeProfileSettings::eapConfiguration); }
void VpnNativeProfile::EapConfiguration(String const& value) {
  // Traces only the length, which keeps the configuration text out of the write's record: five
  // characters give "(5 characters)".
  Set("EapConfiguration", "(" + std::to_string(value.Size()) + " characters)",
      &VpnNativeProfileSettings::eapConfiguration, NonNull(value));
}

VpnManagementConnectionStatus VpnNativeProfile::ConnectionStatus() const {
  // Each read is recorded as a call of its own, so reading the status twice adds two entries to
  // the log.
  return VpnService::Instance().OnConnectionStatus(*this);
}

VpnNativeProfileSettings VpnNativeProfile::Settings() const {
  VpnNativeProfileSettings settings;
  {
    std::lock_guard lock(mutex_);
    settings = settings_;
  }
  // The constructor emptied settings_.servers, so without this line the copy would show no
  // servers.
  settings.servers = servers_->Items();
  return settings;
}

String VpnPlugInProfile::ProfileName() const {
  std::lock_guard lock(mutex_);
  return profileName_;
}

// Unlike the native setter, this records nothing, so OnGetProfiles can name a fresh object without
// adding a write to the log.
void VpnPlugInProfile::ProfileName(String const& value) {
  std::lock_guard lock(mutex_);
  profileName_ = NonNull(value);
}

}  // namespace Windows::Networking::Vpn
