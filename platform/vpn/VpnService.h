#pragma once
// The stand-in for the operating system's VPN service behind
// VpnManagementAgent: one per process, reset by tests. It keeps the stored
// profiles in order with their settings and connection status, records every
// call in order with its arguments, and lets a test script every answer (see
// platform/standin/Script.h).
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

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/credentials/PasswordCredential.h"
#include "platform/standin/Script.h"
#include "platform/vpn/VpnNativeProfile.h"

namespace Windows::Networking::Vpn {

struct StoredVpnProfile {
  bool plugIn = false;
  VpnNativeProfileSettings settings;  // of a plug-in profile, only the name counts
  VpnManagementConnectionStatus connectionStatus = VpnManagementConnectionStatus::Disconnected;
};

enum class VpnCallKind { CreateAgent, GetProfiles, AddProfile, UpdateProfile, Connect, Disconnect, DeleteProfile, ConnectionStatus };
inline constexpr std::size_t kVpnCallKinds = 8;

// One call as it arrived. Of a credential, only that one was passed and its
// user name are kept: a record never holds a password.
struct VpnCall {
  VpnCallKind kind;
  int number = 0;                 // 1 for the first call of its kind since Reset
  void const* profileObject = nullptr;  // identity of the profile object passed
  bool plugIn = false;
  VpnNativeProfileSettings profile{};  // the profile passed, as it stood at the call
  bool credential = false;
  Windows::Foundation::String userName{};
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

  std::vector<VpnCall> Calls() const;
  std::vector<VpnCall> Calls(VpnCallKind kind) const;
  int Count(VpnCallKind kind) const;
  // Waits up to `timeout` until `count` calls of `kind` have arrived.
  bool WaitForCalls(VpnCallKind kind, int count, std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

  StandIn::Script<std::monostate, VpnCall> CreateAgent;
  StandIn::Script<VpnProfileList, VpnCall> GetProfiles;
  StandIn::Script<VpnManagementErrorStatus, VpnCall> AddProfile;
  StandIn::Script<VpnManagementErrorStatus, VpnCall> UpdateProfile;
  StandIn::Script<VpnManagementErrorStatus, VpnCall> Connect;
  StandIn::Script<VpnManagementErrorStatus, VpnCall> Disconnect;
  StandIn::Script<VpnManagementErrorStatus, VpnCall> DeleteProfile;
  StandIn::Script<VpnManagementConnectionStatus, VpnCall> ConnectionStatus;

  // Called by the platform classes.
  void OnCreateAgent();
  Windows::Foundation::IAsyncOperation<VpnProfileList> OnGetProfiles();
  Windows::Foundation::IAsyncOperation<VpnManagementErrorStatus> OnProfileCall(
      VpnCallKind kind, std::shared_ptr<IVpnProfile> const& profile,
      std::shared_ptr<Windows::Security::Credentials::PasswordCredential> const& credential = nullptr);
  VpnManagementConnectionStatus OnConnectionStatus(VpnNativeProfile const& profile);

 private:
  VpnService() = default;

  VpnCall Record(VpnCall call);
  // Applies `status` of a call to the stored profiles; the service's own answer for nullopt.
  VpnManagementErrorStatus Settle(VpnCall const& call, std::optional<VpnManagementErrorStatus> status);

  mutable std::mutex mutex_;
  mutable std::condition_variable called_;
  std::vector<StoredVpnProfile> profiles_;
  std::vector<VpnCall> calls_;
  std::array<int, kVpnCallKinds> counts_{};
  std::shared_ptr<Windows::Security::Credentials::PasswordCredential> lastCredential_;
};

}  // namespace Windows::Networking::Vpn
