#pragma once
// The object behind the native module "RNIpSecVpn": it keeps the one VPN
// profile "Brenvo", connects it with up to maxTry attempts, disconnects and
// removes it, and reports where it stands.
//
// No lock is taken: operations on one object may run at once on different
// threads, so every field they share is read and written as one atomic value.
// A running operation holds a strong reference to the object until it ends.

#include <atomic>
#include <cstdint>
#include <memory>

#include "modules/vpn/AtomicReference.h"
#include "modules/vpn/Status.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"
#include "platform/foundation/Task.h"
#include "platform/vpn/VpnManagementAgent.h"
#include "platform/vpn/VpnNativeProfile.h"

namespace quorvel {

class RNIpSecVpn final : public Windows::Foundation::Object, public std::enable_shared_from_this<RNIpSecVpn> {
 public:
  // Sets the constants only: creating a module object calls no platform service.
  RNIpSecVpn();

  // Completes with true exactly when a connect attempt was answered Ok.
  Windows::Foundation::Task<bool> Connect(Windows::Foundation::String serverAddress,
                                          Windows::Foundation::String username, Windows::Foundation::String password);
  // Stops a running connect loop after its current attempt, then disconnects.
  Windows::Foundation::Task<bool> Disconnect();
  Windows::Foundation::Task<bool> Remove();
  Windows::Foundation::Task<Status> GetStatus();

 private:
  // Makes sure the manager exists and, while no profile is cached, looks the
  // profile up by name; what it found is left in vpnProfile.
  Windows::Foundation::Task<bool> GetVPN();
  // The lookup's steps that never wait: makes sure the manager exists, and
  // answers true when a cached profile leaves nothing to look up. An
  // operation asks this before it waits for GetVPN, so that a cached profile
  // costs no coroutine frame for the lookup.
  bool FoundWithoutLookup();

  Windows::Foundation::String const vpnName;
  Windows::Foundation::String const eapConfig;
  std::int32_t const maxTry;
  std::atomic<std::int32_t> counter{0};
  std::atomic<bool> connecting{false};
  AtomicReference<Windows::Networking::Vpn::VpnManagementAgent> vpnManager;
  AtomicReference<Windows::Networking::Vpn::VpnNativeProfile> vpnProfile;
};

}  // namespace quorvel
