#pragma once
// The platform's built-in VPN profile kind, and its settings as one value.
// Every property guards itself: a profile object is shared by operations
// that may run on several threads at once.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/vpn/IVpnProfile.h"
#include "platform/vpn/StringList.h"
#include "platform/vpn/VpnEnums.h"

namespace Windows::Networking::Vpn {

// The platform's defaults are the members' initial values.
struct VpnNativeProfileSettings {
  Windows::Foundation::String profileName{u""};
  std::vector<Windows::Foundation::String> servers;
  bool alwaysOn = false;
  bool rememberCredentials = false;
  bool requireVpnClientAppUI = false;
  VpnNativeProtocolType nativeProtocolType = VpnNativeProtocolType::Pptp;
  VpnRoutingPolicyType routingPolicyType = VpnRoutingPolicyType::SplitRouting;
  VpnAuthenticationMethod userAuthenticationMethod = VpnAuthenticationMethod::Mschapv2;
  Windows::Foundation::String eapConfiguration{u""};

  friend bool operator==(VpnNativeProfileSettings const&, VpnNativeProfileSettings const&) = default;
};

class VpnNativeProfile final : public IVpnProfile {
 public:
  VpnNativeProfile() = default;
  // A profile as the VPN manager lists it: no property write is recorded.
  explicit VpnNativeProfile(VpnNativeProfileSettings settings);

  // Null strings are stored as the empty text (see StringList::Append).
  Windows::Foundation::String ProfileName() const override;
  void ProfileName(Windows::Foundation::String const& value) override;
  bool AlwaysOn() const;
  void AlwaysOn(bool value);
  bool RememberCredentials() const;
  void RememberCredentials(bool value);
  bool RequireVpnClientAppUI() const;
  void RequireVpnClientAppUI(bool value);
  VpnNativeProtocolType NativeProtocolType() const;
  void NativeProtocolType(VpnNativeProtocolType value);
  VpnRoutingPolicyType RoutingPolicyType() const;
  void RoutingPolicyType(VpnRoutingPolicyType value);
  VpnAuthenticationMethod UserAuthenticationMethod() const;
  void UserAuthenticationMethod(VpnAuthenticationMethod value);
  Windows::Foundation::String EapConfiguration() const;
  void EapConfiguration(Windows::Foundation::String const& value);
  std::shared_ptr<StringList> const& Servers() const noexcept { return servers_; }

  // Asks the VPN service, at each read, for the stored profile of this name.
  VpnManagementConnectionStatus ConnectionStatus() const;

  // All settings at one moment, as the VPN service copies them.
  VpnNativeProfileSettings Settings() const;

 private:
  // One setting, read or written under the profile's lock; a write is recorded by the VPN service.
  template <class T>
  T Get(T VpnNativeProfileSettings::*setting) const;
  template <class T>
  void Set(char const* property, std::string const& traced, T VpnNativeProfileSettings::*setting, T value);

  mutable std::mutex mutex_;
  VpnNativeProfileSettings settings_;  // its server list lives in servers_
  std::shared_ptr<StringList> servers_ = std::make_shared<StringList>();
};

// A profile of another kind: one that a VPN app's plug-in provides.
class VpnPlugInProfile final : public IVpnProfile {
 public:
  Windows::Foundation::String ProfileName() const override;
  void ProfileName(Windows::Foundation::String const& value) override;

 private:
  mutable std::mutex mutex_;
  Windows::Foundation::String profileName_{u""};
};

}  // namespace Windows::Networking::Vpn
