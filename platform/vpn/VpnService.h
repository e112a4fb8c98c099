#pragma once
// The stand-in for the operating system's VPN service behind
// VpnManagementAgent: one per process, reset by tests. It keeps the stored
// profiles in order with their settings and connection status, records every
// call in order with its arguments in its call log (platform/standin/CallLog.h),
// the writes on native profiles and their server lists among them, and lets a
// test script every answer (platform/standin/Script.h).
//
// Its own answers, when a script leaves one to it:
//   agent creation    succeeds
//   GetProfilesAsync  a fresh object per stored profile, in order
//   Add               stores the profile, Ok; a name already stored: Other
//   Update            the stored profile of that name takes the settings, Ok;
//                     none of that name: CannotFindProfile
//   Connect           marks the stored profile Connected, Ok; already
//                     connected: AlreadyConnected; none: CannotFindProfile
//   Disconnect        marks the stored profile Disconnected, Ok; none: CannotFindProfile
//   Delete            removes the stored profile, Ok; none: CannotFindProfile
//   ConnectionStatus  the stored profile's status; none stored: Disconnected
// A value that a script chooses takes effect the same way when it is Ok
// (a connect answered Ok marks the profile connected), and when the pending
// operation completes rather than when it was called.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/credentials/PasswordCredential.h"
#include "platform/standin/CallLog.h"
#include "platform/standin/Script.h"
#include "platform/vpn/VpnNativeProfile.h"

namespace Windows::Networking::Vpn {

struct StoredVpnProfile {
  bool plugIn = false;
  VpnNativeProfileSettings settings;  // of a plug-in profile, only the name counts
  VpnManagementConnectionStatus connectionStatus = VpnManagementConnectionStatus::Disconnected;
};

enum class VpnCallKind {
  CreateAgent,
  GetProfiles,
  AddProfile,
  UpdateProfile,
  Connect,
  Disconnect,
  DeleteProfile,
  ConnectionStatus,
  SetProperty,  // a property write on a VpnNativeProfile
  StringListClear,
  StringListAppend,
};

// One call as it arrived. Of a credential, only that one was passed and its
// user name are kept: a record never holds a password.
struct VpnCall {
  VpnCallKind kind;
  int number = 0;                       // 1 for the first call of its kind since Reset
  void const* profileObject = nullptr;  // identity of the profile object passed, or the list written
  bool plugIn = false;
  VpnNativeProfileSettings profile{};  // the profile passed, as it stood at the call
  bool credential = false;
  Windows::Foundation::String userName{};
  std::string property{};  // of a property write, the property's name
  std::string written{};   // of a property write or a list append, the value as traced (null shows)
};

std::string Describe(VpnCall const& call);

class VpnService {
 public:
  static VpnService& Instance();

  // No stored profile, no recorded call, every script back to the service's own answers.
  void Reset();

  // Stored profiles: appended, or replacing the one of the same name in place.
  void Store(StoredVpnProfile profile);
  void StoreNative(Windows::Foundation::String const& name);
  void StorePlugIn(Windows::Foundation::String const& name);
  void Unstore(Windows::Foundation::String const& name);
  void SetConnectionStatus(Windows::Foundation::String const& name, VpnManagementConnectionStatus status);
  std::vector<StoredVpnProfile> Profiles() const;
  std::optional<StoredVpnProfile> Find(Windows::Foundation::String const& name) const;
  // The credential of the latest connect call, which the platform keeps.
  std::shared_ptr<Windows::Security::Credentials::PasswordCredential> LastCredential() const;

  StandIn::CallLog<VpnCall> const& Log() const noexcept { return log_; }

  using ProfileScript = StandIn::Script<VpnManagementErrorStatus, VpnCall>;

  StandIn::Script<std::monostate, VpnCall> CreateAgent;
  StandIn::Script<VpnProfileList, VpnCall> GetProfiles;
  ProfileScript AddProfile;
  ProfileScript UpdateProfile;
  ProfileScript Connect;
  ProfileScript Disconnect;
  ProfileScript DeleteProfile;
  StandIn::Script<VpnManagementConnectionStatus, VpnCall> ConnectionStatus;

  // Called by the platform classes.
  void OnCreateAgent();
  Windows::Foundation::IAsyncOperation<VpnProfileList> OnGetProfiles();
  // Records a call of `kind` that passes `profile` and answers it through the call's own `script`.
  Windows::Foundation::IAsyncOperation<VpnManagementErrorStatus> OnProfileCall(
      VpnCallKind kind, ProfileScript& script, std::shared_ptr<IVpnProfile> const& profile,
      std::shared_ptr<Windows::Security::Credentials::PasswordCredential> const& credential = nullptr);
  VpnManagementConnectionStatus OnConnectionStatus(VpnNativeProfile const& profile);
  void OnSetProperty(VpnNativeProfile const& profile, char const* property, std::string written);
  void OnStringListCall(VpnCallKind kind, StringList const& list, std::string written = {});

 private:
  VpnService() = default;

  VpnCall Record(VpnCall call);
  // Applies `status` of a call to the stored profiles; the service's own answer for nullopt.
  VpnManagementErrorStatus Settle(VpnCall const& call, std::optional<VpnManagementErrorStatus> status);

  StandIn::CallLog<VpnCall> log_;
  mutable std::mutex mutex_;
  std::vector<StoredVpnProfile> profiles_;
  std::shared_ptr<Windows::Security::Credentials::PasswordCredential> lastCredential_;
};

}  // namespace Windows::Networking::Vpn
