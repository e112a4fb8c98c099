/*
 * Declares an agent without data of its own, so a profile added through one agent is listed by
 * another. Profiles are matched by name, not by object.
 */
#pragma once
// The platform's VPN manager: every call goes to the VPN service of the
// process (VpnService.h), which answers as its scripts say.

#include <memory>

#include "platform/credentials/PasswordCredential.h"
#include "platform/foundation/IAsyncOperation.h"
#include "platform/vpn/IVpnProfile.h"
#include "platform/vpn/VpnEnums.h"

namespace Windows::Networking::Vpn {

class VpnManagementAgent final : public Windows::Foundation::Object {
 public:
  VpnManagementAgent();

  // Unless a script chooses the list, it holds new objects; writing to one changes the stored
  // profile only once it is passed to an update.
  Windows::Foundation::IAsyncOperation<VpnProfileList> GetProfilesAsync();
  Windows::Foundation::IAsyncOperation<VpnManagementErrorStatus> AddProfileFromObjectAsync(
      std::shared_ptr<IVpnProfile> const& profile);
  // Replaces the settings stored under the profile's name and keeps its connection status.
  Windows::Foundation::IAsyncOperation<VpnManagementErrorStatus> UpdateProfileFromObjectAsync(
      std::shared_ptr<IVpnProfile> const& profile);
  Windows::Foundation::IAsyncOperation<VpnManagementErrorStatus> ConnectProfileWithPasswordCredentialAsync(
      std::shared_ptr<IVpnProfile> const& profile,
      std::shared_ptr<Windows::Security::Credentials::PasswordCredential> const& credential);
  // Succeeds for a stored profile that is already disconnected.
  Windows::Foundation::IAsyncOperation<VpnManagementErrorStatus> DisconnectProfileAsync(
      std::shared_ptr<IVpnProfile> const& profile);
  Windows::Foundation::IAsyncOperation<VpnManagementErrorStatus> DeleteProfileAsync(
      std::shared_ptr<IVpnProfile> const& profile);
};

}  // namespace Windows::Networking::Vpn
