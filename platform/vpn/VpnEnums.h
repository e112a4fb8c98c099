#pragma once
// The VPN platform's enumerations, with the platform's values.

#include <cstdint>

namespace Windows::Networking::Vpn {

// Only Ok is success; every other member is a refusal, answered as a status.
enum class VpnManagementErrorStatus : std::int32_t {
  Ok = 0,
  Other = 1,
  InvalidXmlSyntax = 2,
  ProfileNameTooLong = 3,
  ProfileInvalidAppId = 4,
  AccessDenied = 5,
  CannotFindProfile = 6,
  AlreadyDisconnecting = 7,
  AlreadyConnected = 8,
  GeneralAuthenticationFailure = 9,
  EapFailure = 10,
  SmartCardFailure = 11,
  CertificateFailure = 12,
  ServerConfiguration = 13,
  NoConnection = 14,
  ServerConnection = 15,
  UserNamePassword = 16,
  DnsNotResolvable = 17,
  InvalidIP = 18,
};

enum class VpnManagementConnectionStatus : std::int32_t {
  Disconnected = 0,
  Disconnecting = 1,
  Connected = 2,
  Connecting = 3,
};

enum class VpnNativeProtocolType : std::int32_t { Pptp = 0, L2tp = 1, IpsecIkev2 = 2 };

enum class VpnRoutingPolicyType : std::int32_t { SplitRouting = 0, ForceAllTrafficOverVpn = 1 };

enum class VpnAuthenticationMethod : std::int32_t { Mschapv2 = 0, Eap = 1, Certificate = 2, PresharedKey = 3 };

}  // namespace Windows::Networking::Vpn
