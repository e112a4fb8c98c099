/*
 * Forwards each manager call to the one VpnService, adding nothing but the call kind. The service
 * uses that kind to record the call, pick its script and decide what a success changes. The agent
 * checks no argument and holds no state, so a null profile travels on as it is.
 */
#include "platform/vpn/VpnManagementAgent.h"

#include "platform/vpn/VpnService.h"

namespace Windows::Networking::Vpn {

using Windows::Foundation::IAsyncOperation;
using Windows::Security::Credentials::PasswordCredential;
using Status = VpnManagementErrorStatus;

// Creating an agent is a recorded call too, with a script of its own.
VpnManagementAgent::VpnManagementAgent() { VpnService::Instance().OnCreateAgent(); }

IAsyncOperation<VpnProfileList> VpnManagementAgent::GetProfilesAsync() {
  return VpnService::Instance().OnGetProfiles();
}

IAsyncOperation<Status> VpnManagementAgent::AddProfileFromObjectAsync(std::shared_ptr<IVpnProfile> const& profile) {
  return VpnService::Instance().OnProfileCall(VpnCallKind::AddProfile, profile);
}

IAsyncOperation<Status> VpnManagementAgent::UpdateProfileFromObjectAsync(std::shared_ptr<IVpnProfile> const& profile) {
  return VpnService::Instance().OnProfileCall(VpnCallKind::UpdateProfile, profile);
}

IAsyncOperation<Status> VpnManagementAgent::ConnectProfileWithPasswordCredentialAsync(
    std::shared_ptr<IVpnProfile> const& profile, std::shared_ptr<PasswordCredential> const& credential) {
  // The one call here that hands over a credential; the service keeps the object and records its
  // user name.
  return VpnService::Instance().OnProfileCall(VpnCallKind::Connect, profile, credential);
}

IAsyncOperation<Status> VpnManagementAgent::DisconnectProfileAsync(std::shared_ptr<IVpnProfile> const& profile) {
  return VpnService::Instance().OnProfileCall(VpnCallKind::Disconnect, profile);
}

IAsyncOperation<Status> VpnManagementAgent::DeleteProfileAsync(std::shared_ptr<IVpnProfile> const& profile) {
  return VpnService::Instance().OnProfileCall(VpnCallKind::DeleteProfile, profile);
}

}  // namespace Windows::Networking::Vpn
