#include "modules/vpn/RNIpSecVpn.h"

#include <chrono>

#include "platform/credentials/PasswordCredential.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/HResultError.h"
#include "platform/foundation/Uri.h"
#include "platform/launcher/Launcher.h"
#include "platform/networking/NetworkInformation.h"

namespace quorvel {

using Windows::Foundation::As;
using Windows::Foundation::DateTime;
using Windows::Foundation::HResultError;
using Windows::Foundation::String;
using Windows::Foundation::SystemClock;
using Windows::Foundation::Task;
using Windows::Foundation::Uri;
using Windows::Networking::Connectivity::NetworkInformation;
using Windows::Networking::Connectivity::NetworkUsageStates;
using Windows::Networking::Connectivity::TriStates;
using Windows::Networking::Vpn::VpnAuthenticationMethod;
using Windows::Networking::Vpn::VpnManagementAgent;
using Windows::Networking::Vpn::VpnManagementConnectionStatus;
using Windows::Networking::Vpn::VpnManagementErrorStatus;
using Windows::Networking::Vpn::VpnNativeProfile;
using Windows::Networking::Vpn::VpnNativeProtocolType;
using Windows::Networking::Vpn::VpnProfileList;
using Windows::Networking::Vpn::VpnRoutingPolicyType;
using Windows::Security::Credentials::PasswordCredential;

namespace {

constexpr char16_t kProfileName[] = u"Brenvo";
constexpr std::int32_t kMaxTry = 100;
// Attempts past this many are each preceded by opening the VPN settings page,
// where the user can see why the connection does not come up.
constexpr std::int32_t kAttemptsBeforeSettingsPage = 10;
constexpr char16_t kVpnSettingsPage[] = u"ms-settings:network-vpn";
constexpr std::chrono::seconds kIntervalQuerySpan{3600};

// EAP-MSCHAPv2 (EAP method type 26) for the platform's EAP host; the user
// name and password come from each connect's credential, never from the
// Windows logon. One line, no whitespace between tags.
constexpr char16_t kEapConfig[] =
    u"<EapHostConfig xmlns=\"http://www.microsoft.com/provisioning/EapHostConfig\">"
    u"<EapMethod>"
    u"<Type xmlns=\"http://www.microsoft.com/provisioning/EapCommon\">26</Type>"
    u"<VendorId xmlns=\"http://www.microsoft.com/provisioning/EapCommon\">0</VendorId>"
    u"<VendorType xmlns=\"http://www.microsoft.com/provisioning/EapCommon\">0</VendorType>"
    u"<AuthorId xmlns=\"http://www.microsoft.com/provisioning/EapCommon\">0</AuthorId>"
    u"</EapMethod>"
    u"<Config xmlns=\"http://www.microsoft.com/provisioning/EapHostConfig\">"
    u"<Eap xmlns=\"http://www.microsoft.com/provisioning/BaseEapConnectionPropertiesV1\">"
    u"<Type>26</Type>"
    u"<EapType xmlns=\"http://www.microsoft.com/provisioning/MsChapV2ConnectionPropertiesV1\">"
    u"<UseWinLogonCredentials>false</UseWinLogonCredentials>"
    u"</EapType>"
    u"</Eap>"
    u"</Config>"
    u"</EapHostConfig>";

// The two failures of a connected status that no platform call reports.
// HRESULT_FROM_WIN32(ERROR_NETWORK_UNREACHABLE): there is no internet connection.
constexpr std::int32_t kNoInternetConnection = static_cast<std::int32_t>(0x800704CF);
constexpr char16_t kNoInternetConnectionMessage[] = u"There is no internet connection profile.";
// HRESULT_FROM_WIN32(ERROR_NOT_FOUND): the platform listed no interval to take the time from.
constexpr std::int32_t kNoConnectivityInterval = Windows::Foundation::HResult::NotFound;
constexpr char16_t kNoConnectivityIntervalMessage[] =
    u"The internet connection profile lists no connectivity interval around the current time.";

std::int32_t StateOf(VpnManagementConnectionStatus status) {
  switch (status) {
    case VpnManagementConnectionStatus::Disconnecting:
    case VpnManagementConnectionStatus::Connecting: return 1;
    case VpnManagementConnectionStatus::Connected: return 2;
    default: return 0;
  }
}

}  // namespace

RNIpSecVpn::RNIpSecVpn() : vpnName(kProfileName), eapConfig(kEapConfig), maxTry(kMaxTry) {}

bool RNIpSecVpn::FoundWithoutLookup() {
  if (!vpnManager.load()) vpnManager.store(std::make_shared<VpnManagementAgent>());
  return vpnProfile.load() != nullptr;
}

Task<bool> RNIpSecVpn::GetVPN() {
  auto self = shared_from_this();
  if (FoundWithoutLookup()) co_return true;
  VpnProfileList profiles = co_await vpnManager.load()->GetProfilesAsync();
  if (profiles) {
    // Every entry is converted, so an entry of another kind fails the lookup
    // even after a match; the last match in the platform's order is kept.
    for (auto const& entry : *profiles) {
      std::shared_ptr<VpnNativeProfile> profile = As<VpnNativeProfile>(entry);
      if (profile->ProfileName() == vpnName) vpnProfile.store(profile);
    }
  }
  co_return true;
}

Task<bool> RNIpSecVpn::Connect(String serverAddress, String username, String password) {
  auto self = shared_from_this();
  if (!FoundWithoutLookup()) co_await GetVPN();

  std::shared_ptr<VpnNativeProfile> profile = vpnProfile.load();
  bool const created = !profile;
  if (created) {
    profile = std::make_shared<VpnNativeProfile>();
    profile->AlwaysOn(false);
    profile->NativeProtocolType(VpnNativeProtocolType::IpsecIkev2);
    profile->ProfileName(vpnName);
    profile->RememberCredentials(true);
    profile->RequireVpnClientAppUI(true);
    profile->RoutingPolicyType(VpnRoutingPolicyType::ForceAllTrafficOverVpn);
    profile->UserAuthenticationMethod(VpnAuthenticationMethod::Eap);
    profile->EapConfiguration(eapConfig);
    vpnProfile.store(profile);
  } else {
    profile->Servers()->Clear();
  }
  profile->Servers()->Append(serverAddress);

  VpnManagementErrorStatus status;
  if (created) status = co_await vpnManager.load()->AddProfileFromObjectAsync(profile);
  else status = co_await vpnManager.load()->UpdateProfileFromObjectAsync(profile);

  auto credentials = std::make_shared<PasswordCredential>();
  credentials->UserName(username);
  credentials->Password(password);
  if (status != VpnManagementErrorStatus::Ok) co_return false;

  counter.store(0);
  connecting.store(true);
  do {
    // One read-modify-write: a maxTry stored by Disconnect is never undone.
    if (counter.fetch_add(1) + 1 > kAttemptsBeforeSettingsPage)
      co_await Windows::System::Launcher::LaunchUriAsync(std::make_shared<Uri>(String(kVpnSettingsPage)));
    status = co_await vpnManager.load()->ConnectProfileWithPasswordCredentialAsync(vpnProfile.load(), credentials);
  } while (status != VpnManagementErrorStatus::Ok && counter.load() < maxTry);
  connecting.store(false);
  co_return status == VpnManagementErrorStatus::Ok;
}

Task<bool> RNIpSecVpn::Disconnect() {
  auto self = shared_from_this();
  // Before anything else: a connect loop running now stops after its attempt.
  counter.store(maxTry);
  if (!FoundWithoutLookup()) co_await GetVPN();
  std::shared_ptr<VpnNativeProfile> profile = vpnProfile.load();
  if (!profile) co_return false;
  co_return co_await vpnManager.load()->DisconnectProfileAsync(profile) == VpnManagementErrorStatus::Ok;
}

Task<bool> RNIpSecVpn::Remove() {
  auto self = shared_from_this();
  if (!FoundWithoutLookup()) co_await GetVPN();
  std::shared_ptr<VpnNativeProfile> profile = vpnProfile.load();
  if (!profile) co_return false;
  co_return co_await vpnManager.load()->DeleteProfileAsync(profile) == VpnManagementErrorStatus::Ok;
}

Task<Status> RNIpSecVpn::GetStatus() {
  using namespace std::chrono;
  Status status{0, -1};
  // Answered from two atomic reads, without waiting: the caller's reference
  // keeps the object alive for that long, and taking one of our own would be
  // a write to a counter that every status query shares.
  if (connecting.load()) {
    status.state = 1;
    status.timestamp = counter.load();
    co_return status;
  }
  auto self = shared_from_this();
  if (!FoundWithoutLookup()) co_await GetVPN();
  std::shared_ptr<VpnNativeProfile> profile = vpnProfile.load();
  if (!profile) co_return status;
  status.state = StateOf(profile->ConnectionStatus());
  if (status.state != 2) co_return status;

  auto internet = NetworkInformation::GetInternetConnectionProfile();
  auto now = floor<seconds>(SystemClock::now().time_since_epoch());
  DateTime const windowStart(now - kIntervalQuerySpan);
  DateTime const windowEnd(now + kIntervalQuerySpan);
  if (!internet) throw HResultError(kNoInternetConnection, kNoInternetConnectionMessage);
  auto intervals = co_await internet->GetConnectivityIntervalsAsync(
      windowStart, windowEnd, NetworkUsageStates{TriStates::DoNotCare, TriStates::DoNotCare});
  if (!intervals || intervals->empty()) throw HResultError(kNoConnectivityInterval, kNoConnectivityIntervalMessage);
  status.timestamp = floor<milliseconds>(intervals->back()->StartTime().time_since_epoch()).count();
  co_return status;
}

}  // namespace quorvel
