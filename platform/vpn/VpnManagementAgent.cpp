/*
 * Turns each call on the agent into a call on the process-wide VpnService and hands back what the
 * service answers. A profile operation passes its call kind, the service's script for that kind
 * and the caller's profile to OnProfileCall, which records the call before the script answers it.
 * Kind and script must name the same operation: the script may choose the answer, while the kind
 * decides which change Settle then makes to the stored profiles.
 */
#include "platform/vpn/VpnManagementAgent.h"

#include "platform/vpn/VpnService.h"

namespace Windows::Networking::Vpn {

using Windows::Foundation::IAsyncOperation;
using Windows::Security::Credentials::PasswordCredential;
using Status = VpnManagementErrorStatus;

VpnManagementAgent::VpnManagementAgent() { VpnService::Instance().OnCreateAgent(); }

IAsyncOperation<VpnProfileList> VpnManagementAgent::GetProfilesAsync() {
  return VpnService::Instance().OnGetProfiles();
}

IAsyncOperation<Status> VpnManagementAgent::AddProfileFromObjectAsync(std::shared_ptr<IVpnProfile> const& profile) {
  auto& service = VpnService::Instance();
  return service.OnProfileCall(VpnCallKind::AddProfile, service.AddProfile, profile);
}

IAsyncOperation<Status> VpnManagementAgent::UpdateProfileFromObjectAsync(std::shared_ptr<IVpnProfile> const& profile) {
  auto& service = VpnService::Instance();
  return service.OnProfileCall(VpnCallKind::UpdateProfile, service.UpdateProfile, profile);
}

IAsyncOperation<Status> VpnManagementAgent::ConnectProfileWithPasswordCredentialAsync(
    std::shared_ptr<IVpnProfile> const& profile, std::shared_ptr<PasswordCredential> const& credential) {
  auto& service = VpnService::Instance();
  // Passes the credential on; the other profile calls leave OnProfileCall's default of null and so
  // do not touch the credential that LastCredential returns.
  return service.OnProfileCall(VpnCallKind::Connect, service.Connect, profile, credential);
}

IAsyncOperation<Status> VpnManagementAgent::DisconnectProfileAsync(std::shared_ptr<IVpnProfile> const& profile) {
  auto& service = VpnService::Instance();
  return service.OnProfileCall(VpnCallKind::Disconnect, service.Disconnect, profile);
}

IAsyncOperation<Status> VpnManagementAgent::DeleteProfileAsync(std::shared_ptr<IVpnProfile> const& profile) {
  auto& service = VpnService::Instance();
  return service.OnProfileCall(VpnCallKind::DeleteProfile, service.DeleteProfile, profile);
}

}  // namespace Windows::Networking::Vpn
