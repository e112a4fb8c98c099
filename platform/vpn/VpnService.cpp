/*
 * Records each VPN call, lets a script answer it and applies the outcome to an in-memory list of
 * profiles. An operation builds a VpnCall from its arguments, passes it through Record and hands
 * the record to its script, whose callback receives either a chosen value or nullopt. Profile
 * operations end in Settle, which decides the status and makes the change; property and list
 * writes are only recorded. Profiles are keyed by exact name. The mutex guards the profiles and
 * the last credential, and is not held while the log or a script is called.
 */
#include "platform/vpn/VpnService.h"

#include <algorithm>
#include <string>

namespace Windows::Networking::Vpn {

using Windows::Foundation::IAsyncOperation;
using Windows::Foundation::String;
using Windows::Security::Credentials::PasswordCredential;
using Status = VpnManagementErrorStatus;

namespace {

char const* OperationName(VpnCallKind kind) {
  switch (kind) {
    case VpnCallKind::CreateAgent: return "VpnManagementAgent()";
    case VpnCallKind::GetProfiles: return "VpnManagementAgent.GetProfilesAsync";
    case VpnCallKind::AddProfile: return "VpnManagementAgent.AddProfileFromObjectAsync";
    case VpnCallKind::UpdateProfile: return "VpnManagementAgent.UpdateProfileFromObjectAsync";
    case VpnCallKind::Connect: return "VpnManagementAgent.ConnectProfileWithPasswordCredentialAsync";
    case VpnCallKind::Disconnect: return "VpnManagementAgent.DisconnectProfileAsync";
    case VpnCallKind::DeleteProfile: return "VpnManagementAgent.DeleteProfileAsync";
    case VpnCallKind::ConnectionStatus: return "VpnNativeProfile.ConnectionStatus";
    // Ends in a dot because Describe appends the property: a write of AlwaysOn reads
    // "VpnNativeProfile.AlwaysOn = true".
    case VpnCallKind::SetProperty: return "VpnNativeProfile.";
    case VpnCallKind::StringListClear: return "StringList.Clear()";
    case VpnCallKind::StringListAppend: return "StringList.Append";
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler that
  // warns about unhandled enumerators can point out a new kind.
  return "VpnService";
}

// Being a template, it gives const callers a const iterator and the others a mutable one. The
// caller must hold mutex_ for as long as it uses the result. The first match is the only one,
// since Store and Settle replace an entry whose name is already present.
template <class Profiles>
auto FindIn(Profiles& profiles, std::u16string_view name) {
  return std::find_if(profiles.begin(), profiles.end(),
                      [&](StoredVpnProfile const& stored) { return stored.settings.profileName.View() == name; });
}

}  // namespace

// Works from the recorded copy alone. A connect with native profile Home, servers a and b and user
// ann ends in (profile "Home", servers ["a", "b"], credential of user "ann").
std::string Describe(VpnCall const& call) {
  std::string text = OperationName(call.kind);
  switch (call.kind) {
    case VpnCallKind::CreateAgent:
    case VpnCallKind::GetProfiles:
    case VpnCallKind::StringListClear: return text;
    case VpnCallKind::SetProperty: return text + call.property + " = " + call.written;
    case VpnCallKind::StringListAppend: return text + "(" + call.written + ")";
    case VpnCallKind::AddProfile:
    case VpnCallKind::UpdateProfile:
    case VpnCallKind::Connect:
    case VpnCallKind::Disconnect:
    case VpnCallKind::DeleteProfile:
    case VpnCallKind::ConnectionStatus: break;
  }
  text += call.plugIn ? "(plug-in profile \"" : "(profile \"";
  text += call.profile.profileName.ToUtf8() + "\"";
  // A status read records only the profile's name, so a server list printed for it would be empty
  // whatever the profile holds.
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
  // These five share the type ProfileScript, so one loop covers them; the three below each have
  // their own type.
  for (auto* script : {&AddProfile, &UpdateProfile, &Connect, &Disconnect, &DeleteProfile}) script->Reset();
  CreateAgent.Reset();
  GetProfiles.Reset();
  ConnectionStatus.Reset();
  log_.Clear();
  std::lock_guard lock(mutex_);
  profiles_.clear();
  lastCredential_.reset();
}

void VpnService::Store(StoredVpnProfile profile) {
  std::lock_guard lock(mutex_);
  auto stored = FindIn(profiles_, profile.settings.profileName.View());
  // Replaces the whole entry, connection status included: StoreNative on the name of a connected
  // profile leaves it Disconnected, whereas an update through Settle keeps the status.
  if (stored != profiles_.end()) *stored = std::move(profile);
  else profiles_.push_back(std::move(profile));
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

// An unknown name is ignored, and no entry is created for it.
void VpnService::SetConnectionStatus(String const& name, VpnManagementConnectionStatus status) {
  std::lock_guard lock(mutex_);
  auto stored = FindIn(profiles_, name.View());
  if (stored != profiles_.end()) stored->connectionStatus = status;
}

std::vector<StoredVpnProfile> VpnService::Profiles() const {
  std::lock_guard lock(mutex_);
  return profiles_;
}

// Returns a copy, because an iterator or reference into profiles_ could dangle once the lock is
// released and another call changes the vector.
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

VpnCall VpnService::Record(VpnCall call) {
  // Must come before the next line, which moves the call away. Callers that need an answer go on
  // with the record returned from the log, not with the one they built.
  std::string traced = Describe(call);
  return log_.Record(std::move(call), std::move(traced));
}

void VpnService::OnCreateAgent() {
  VpnCall call = Record({VpnCallKind::CreateAgent});
  // An agent's creation has no value to return, so std::monostate fills the place of the answer.
  CreateAgent.AnswerNow(call, [](std::optional<std::monostate>) { return std::monostate{}; });
}

IAsyncOperation<VpnProfileList> VpnService::OnGetProfiles() {
  VpnCall call = Record({VpnCallKind::GetProfiles});
  return GetProfiles.Answer(call, [this](std::optional<VpnProfileList> chosen) {
    if (chosen) return *chosen;
    // Taken inside the callback, so the list shows the profiles as they stand when the answer is
    // made.
    std::lock_guard lock(mutex_);
    auto list = std::make_shared<std::vector<std::shared_ptr<IVpnProfile>>>();
    for (StoredVpnProfile const& stored : profiles_) {
      if (stored.plugIn) {
        auto profile = std::make_shared<VpnPlugInProfile>();
        profile->ProfileName(stored.settings.profileName);
        list->push_back(std::move(profile));
      } else {
        // Built from the settings in one step, because the property setters would record writes
        // that no application made. The new object is separate from the stored entry, so changing
        // it has no effect on the store until an update passes it back.
        list->push_back(std::make_shared<VpnNativeProfile>(stored.settings));
      }
    }
    return VpnProfileList(std::move(list));
  });
}

IAsyncOperation<Status> VpnService::OnProfileCall(VpnCallKind kind, ProfileScript& script,
                                                  std::shared_ptr<IVpnProfile> const& profile,
                                                  std::shared_ptr<PasswordCredential> const& credential) {
  VpnCall call{kind};
  // Serves as an identity to compare, not to dereference: the raw pointer does not keep the
  // profile alive, and the log may outlast it.
  call.profileObject = profile.get();
  // Copies the settings now, so later writes by the caller alter neither the record nor what
  // Settle stores. Any other kind of profile counts as a plug-in with just its name, and a null
  // profile matches neither branch and keeps the default settings.
  if (auto native = std::dynamic_pointer_cast<VpnNativeProfile>(profile)) {
    call.profile = native->Settings();
  } else if (profile) {
    call.plugIn = true;
    call.profile.profileName = profile->ProfileName();
  }
  if (credential) {
    call.credential = true;
    call.userName = credential->UserName();
    std::lock_guard lock(mutex_);
    // Kept at the call and not in Settle, so LastCredential returns it even when the connect is
    // refused or still pending.
    lastCredential_ = credential;
  }
  call = Record(std::move(call));
  // The callback holds its own copy of the call, since it may run after this function has
  // returned.
  return script.Answer(call, [this, call](std::optional<Status> chosen) { return Settle(call, chosen); });
}

// Decides the status first, then applies it, all under one lock, so the iterator stays valid and
// no other call comes between check and change. With Home stored as Disconnected, an unscripted
// connect finds it, meets no refusal and marks it Connected; a second one answers
// AlreadyConnected.
Status VpnService::Settle(VpnCall const& call, std::optional<Status> chosen) {
  std::lock_guard lock(mutex_);
  auto stored = FindIn(profiles_, call.profile.profileName.View());
  bool found = stored != profiles_.end();
  Status status = Status::Ok;
  if (chosen) {
    // A scripted status skips the checks below, so Ok can reach the switch with no stored profile;
    // hence the tests of found there.
    status = *chosen;
  } else if (call.kind == VpnCallKind::AddProfile) {
    status = found ? Status::Other : Status::Ok;
  } else if (call.kind == VpnCallKind::Connect && found &&
             stored->connectionStatus == VpnManagementConnectionStatus::Connected) {
    status = Status::AlreadyConnected;
  } else if (!found) {
    status = Status::CannotFindProfile;
  }
  // A refusal, scripted or not, leaves the stored profiles untouched.
  if (status != Status::Ok) return status;
  switch (call.kind) {
    case VpnCallKind::AddProfile:
    case VpnCallKind::UpdateProfile: {
      StoredVpnProfile taken{call.plugIn, call.profile};
      // Both kinds can replace or append, because a script may answer Ok to an add of a stored
      // name or to an update of an unknown one.
      if (found) {
        // The new entry starts as Disconnected; without this line, updating a connected profile
        // would drop its status.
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
    case VpnCallKind::DeleteProfile:
      if (found) profiles_.erase(stored);
      break;
    case VpnCallKind::CreateAgent:
    case VpnCallKind::GetProfiles:
    case VpnCallKind::ConnectionStatus:
    case VpnCallKind::SetProperty:
    case VpnCallKind::StringListClear:
    case VpnCallKind::StringListAppend: break;  // no profile call: settled elsewhere
  }
  return status;
}

VpnManagementConnectionStatus VpnService::OnConnectionStatus(VpnNativeProfile const& profile) {
  VpnCall call{VpnCallKind::ConnectionStatus};
  call.profileObject = &profile;
  call.profile.profileName = profile.ProfileName();
  call = Record(std::move(call));
  // Looks up the recorded name instead of reading the profile again, so the answer belongs to the
  // name that the log shows.
  return ConnectionStatus.AnswerNow(call, [this, name = call.profile.profileName](auto chosen) {
    if (chosen) return *chosen;
    std::lock_guard lock(mutex_);
    auto stored = FindIn(profiles_, name.View());
    return stored == profiles_.end() ? VpnManagementConnectionStatus::Disconnected : stored->connectionStatus;
  });
}

void VpnService::OnSetProperty(VpnNativeProfile const& profile, char const* property, std::string written) {
  VpnCall call{VpnCallKind::SetProperty};
  call.profileObject = &profile;
  call.property = property;
  call.written = std::move(written);
  // The returned record is dropped, as a write has no script and no answer.
  Record(std::move(call));
}

void VpnService::OnStringListCall(VpnCallKind kind, StringList const& list, std::string written) {
  VpnCall call{kind};
  call.profileObject = &list;
  // Stays empty when the caller gives no text, which suits a clear: Describe prints no value for
  // that kind.
  call.written = std::move(written);
  Record(std::move(call));
}

}  // namespace Windows::Networking::Vpn
