/*
 * Plays the VPN platform from memory: a list of stored profiles, a record of calls and one script
 * per call kind. A profile call is copied into a VpnCall, numbered and traced by Record, then
 * given to its script; Settle turns the script's choice, or the lack of one, into a status and
 * applies a success to the stored profiles. The same mutex guards profiles, calls, counts and the
 * last credential. It is released before a script is asked, because the callbacks lock it
 * themselves.
 */
#include "platform/vpn/VpnService.h"

#include <algorithm>
#include <array>

#include "platform/standin/Trace.h"

namespace Windows::Networking::Vpn {

using Windows::Foundation::IAsyncOperation;
using Windows::Foundation::String;
using Windows::Security::Credentials::PasswordCredential;
using Status = VpnManagementErrorStatus;

namespace {

// Indexed by the numeric value of VpnCallKind, so the entries must keep the enum's order. An entry
// left out would leave a null pointer at the end, which Describe cannot turn into a string.
constexpr std::array<char const*, kVpnCallKinds> kOperationNames{
    "VpnManagementAgent()",
    "VpnManagementAgent.GetProfilesAsync",
    "VpnManagementAgent.AddProfileFromObjectAsync",
    "VpnManagementAgent.UpdateProfileFromObjectAsync",
    "VpnManagementAgent.ConnectProfileWithPasswordCredentialAsync",
    "VpnManagementAgent.DisconnectProfileAsync",
    "VpnManagementAgent.DeleteProfileAsync",
    "VpnNativeProfile.ConnectionStatus",
};

// A template, so that const methods get a const iterator. The caller must hold mutex_ for as long
// as it uses the result; names match exactly, including case.
template <class Profiles>
auto FindIn(Profiles& profiles, std::u16string_view name) {
  return std::find_if(profiles.begin(), profiles.end(),
                      [&](StoredVpnProfile const& stored) { return stored.settings.profileName.View() == name; });
}

bool PassesAProfile(VpnCallKind kind) { return kind != VpnCallKind::CreateAgent && kind != VpnCallKind::GetProfiles; }

}  // namespace

// A connect to "Home" with servers a and b and user u reads:
// VpnManagementAgent.ConnectProfileWithPasswordCredentialAsync(profile "Home", servers ["a", "b"],
// credential of user "u").
std::string Describe(VpnCall const& call) {
  std::string text = kOperationNames[static_cast<std::size_t>(call.kind)];
  if (!PassesAProfile(call.kind)) return text;
  text += call.plugIn ? "(plug-in profile \"" : "(profile \"";
  text += call.profile.profileName.ToUtf8() + "\"";
  // A status read records only the profile's name, so a server list here would look empty whatever
  // the profile holds.
  if (call.kind != VpnCallKind::ConnectionStatus) {
    text += ", servers [";
    for (std::size_t i = 0; i < call.profile.servers.size(); ++i)
      text += (i ? ", \"" : "\"") + call.profile.servers[i].ToUtf8() + "\"";
    text += "]";
  }
  if (call.credential) text += ", credential of user \"" + call.userName.ToUtf8() + "\"";
  return text + ")";
}

VpnService& VpnService::Instance() {
  static VpnService service;
  return service;
}

void VpnService::Reset() {
  for (auto* script : {&AddProfile, &UpdateProfile, &Connect, &Disconnect, &DeleteProfile}) script->Reset();
  CreateAgent.Reset();
  GetProfiles.Reset();
  ConnectionStatus.Reset();
  std::lock_guard lock(mutex_);
  profiles_.clear();
  calls_.clear();
  counts_.fill(0);
  lastCredential_.reset();
}

// Replaces the whole entry of that name, connection status and kind included, whereas an update
// through Settle keeps the status.
void VpnService::Store(StoredVpnProfile profile) {
  std::lock_guard lock(mutex_);
  auto stored = FindIn(profiles_, profile.settings.profileName.View());
  if (stored != profiles_.end())
    *stored = std::move(profile);
  else
    profiles_.push_back(std::move(profile));
}

void VpnService::StoreNative(String const& name) {
  StoredVpnProfile profile;
  profile.settings.profileName = name;
  Store(std::move(profile));
}

void VpnService::StorePlugIn(String const& name) {
  StoredVpnProfile profile;
  profile.plugIn = true;
  profile.settings.profileName = name;
  Store(std::move(profile));
}

void VpnService::Unstore(String const& name) {
  std::lock_guard lock(mutex_);
  auto stored = FindIn(profiles_, name.View());
  if (stored != profiles_.end()) profiles_.erase(stored);
}

// A name that is not stored is ignored; no profile is created for it.
void VpnService::SetConnectionStatus(String const& name, VpnManagementConnectionStatus status) {
  std::lock_guard lock(mutex_);
  auto stored = FindIn(profiles_, name.View());
  if (stored != profiles_.end()) stored->connectionStatus = status;
}

std::vector<StoredVpnProfile> VpnService::Profiles() const {
  std::lock_guard lock(mutex_);
  return profiles_;
}

std::optional<StoredVpnProfile> VpnService::Find(String const& name) const {
  std::lock_guard lock(mutex_);
  auto stored = FindIn(profiles_, name.View());
  if (stored == profiles_.end()) return std::nullopt;
  return *stored;
}

std::shared_ptr<PasswordCredential> VpnService::LastCredential() const {
  std::lock_guard lock(mutex_);
  return lastCredential_;
}

std::vector<VpnCall> VpnService::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<VpnCall> VpnService::Calls(VpnCallKind kind) const {
  std::lock_guard lock(mutex_);
  std::vector<VpnCall> found;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
               [&](VpnCall const& call) { return call.kind == kind; });
  return found;
}

int VpnService::Count(VpnCallKind kind) const {
  std::lock_guard lock(mutex_);
  return counts_[static_cast<std::size_t>(kind)];
}

// The condition is tested before the first wait, so calls made earlier since Reset count too. The
// answer is false if the timeout passes with fewer than count calls.
bool VpnService::WaitForCalls(VpnCallKind kind, int count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return called_.wait_for(lock, timeout, [&] { return counts_[static_cast<std::size_t>(kind)] >= count; });
}

// Numbers the call within its kind and returns it, so that the script sees the same number as the
// record: after two connects, the next connect is 3 whatever other calls came between.
VpnCall VpnService::Record(VpnCall call) {
  {
    std::lock_guard lock(mutex_);
    call.number = ++counts_[static_cast<std::size_t>(call.kind)];
    calls_.push_back(call);
    // Traced under the lock, so that the trace and the record agree on the order.
    StandIn::Trace::Record(Describe(call));
  }
  // Notified after the lock is released, so a woken waiter can take it at once to test its count.
  called_.notify_all();
  return call;
}

void VpnService::OnCreateAgent() {
  VpnCall call = Record({VpnCallKind::CreateAgent});
  CreateAgent.AnswerNow(call, [](std::optional<std::monostate>) { return std::monostate{}; });
}

IAsyncOperation<VpnProfileList> VpnService::OnGetProfiles() {
  VpnCall call = Record({VpnCallKind::GetProfiles});
  return GetProfiles.Answer(call, [this](std::optional<VpnProfileList> chosen) {
    if (chosen) return *chosen;
    std::lock_guard lock(mutex_);
    auto list = std::make_shared<std::vector<std::shared_ptr<IVpnProfile>>>();
    // Builds new profile objects from the stored values, in stored order, so callers never hold
    // the service's own entries.
    for (StoredVpnProfile const& stored : profiles_) {
      if (stored.plugIn) {
        auto profile = std::make_shared<VpnPlugInProfile>();
        profile->ProfileName(stored.settings.profileName);
        list->push_back(std::move(profile));
      } else {
        list->push_back(std::make_shared<VpnNativeProfile>(stored.settings));
      }
    }
    return VpnProfileList(std::move(list));
  });
}

IAsyncOperation<Status> VpnService::OnProfileCall(VpnCallKind kind, std::shared_ptr<IVpnProfile> const& profile,
                                                  std::shared_ptr<PasswordCredential> const& credential) {
  VpnCall call{kind};
  // Kept as an address for telling objects apart; it does not keep the profile alive.
  call.profileObject = profile.get();
  // The settings are copied now, so later writes to the profile change neither the record nor what
  // Settle stores. A null profile takes neither branch and goes on with an empty name.
  if (auto native = std::dynamic_pointer_cast<VpnNativeProfile>(profile)) {
    call.profile = native->Settings();
  } else if (profile) {
    call.plugIn = true;
    call.profile.profileName = profile->ProfileName();
  }
  if (credential) {
    call.credential = true;
    call.userName = credential->UserName();
    // This lock ends with the block, before Record takes the same mutex. A call without a
    // credential leaves the last one in place.
    std::lock_guard lock(mutex_);
    lastCredential_ = credential;
  }
  call = Record(std::move(call));
  StandIn::Script<Status, VpnCall>* script = nullptr;
  switch (kind) {
    case VpnCallKind::AddProfile: script = &AddProfile; break;
    case VpnCallKind::UpdateProfile: script = &UpdateProfile; break;
    case VpnCallKind::Connect: script = &Connect; break;
    case VpnCallKind::Disconnect: script = &Disconnect; break;
    default: script = &DeleteProfile; break;
  }
  // The call is captured by value, so the callback does not depend on this function's locals.
  return script->Answer(call, [this, call](std::optional<Status> chosen) { return Settle(call, chosen); });
}

// Decides the status first, then changes the stored profiles only on Ok. A chosen status skips the
// checks, so a chosen Ok can meet a name that is not stored: an update then adds the profile,
// while connect, disconnect and delete change nothing.
Status VpnService::Settle(VpnCall const& call, std::optional<Status> chosen) {
  std::lock_guard lock(mutex_);
  auto stored = FindIn(profiles_, call.profile.profileName.View());
  bool found = stored != profiles_.end();
  Status status = Status::Ok;
  if (chosen) {
    status = *chosen;
  } else if (call.kind == VpnCallKind::AddProfile) {
    // A name already stored is refused with Other, so an unscripted add does not overwrite.
    status = found ? Status::Other : Status::Ok;
  } else if (call.kind == VpnCallKind::Connect && found &&
             stored->connectionStatus == VpnManagementConnectionStatus::Connected) {
    status = Status::AlreadyConnected;
  } else if (!found) {
    status = Status::CannotFindProfile;
  }
  if (status != Status::Ok) return status;
  switch (call.kind) {
    case VpnCallKind::AddProfile:
    case VpnCallKind::UpdateProfile: {
      StoredVpnProfile taken{call.plugIn, call.profile};
      if (found) {
        // The new entry starts with the default status, so the old one is carried over: updating a
        // Connected profile leaves it Connected.
        taken.connectionStatus = stored->connectionStatus;
        *stored = std::move(taken);
      } else {
        profiles_.push_back(std::move(taken));
      }
      break;
    }
    case VpnCallKind::Connect:
      if (found) stored->connectionStatus = VpnManagementConnectionStatus::Connected;
      break;
    case VpnCallKind::Disconnect:
      if (found) stored->connectionStatus = VpnManagementConnectionStatus::Disconnected;
      break;
    // Stands for DeleteProfile, matching the default case in OnProfileCall; a new profile call
    // kind needs a case in both, or it would delete.
    default:
      if (found) profiles_.erase(stored);
      break;
  }
  return status;
}

VpnManagementConnectionStatus VpnService::OnConnectionStatus(VpnNativeProfile const& profile) {
  VpnCall call{VpnCallKind::ConnectionStatus};
  call.profileObject = &profile;
  // Reading the name takes the profile's lock, which is released before Record takes mutex_, so
  // the two are not held together here.
  call.profile.profileName = profile.ProfileName();
  call = Record(std::move(call));
  return ConnectionStatus.AnswerNow(call, [this, name = call.profile.profileName](auto chosen) {
    if (chosen) return *chosen;
    std::lock_guard lock(mutex_);
    auto stored = FindIn(profiles_, name.View());
    // A profile that is not stored reads as Disconnected, not as an error.
    return stored == profiles_.end() ? VpnManagementConnectionStatus::Disconnected : stored->connectionStatus;
  });
}

}  // namespace Windows::Networking::Vpn
