#pragma once
// The stand-in for the operating system's device identification: one per
// process, reset by tests. It records every call in order and lets a test
// script each one (platform/standin/Script.h).
//
// Its own answer is derived from the machine id (/etc/machine-id) the way
// systemd derives application-specific ids: an HMAC-SHA-256 keyed with the
// machine id over the publisher's identity, so that two publishers see two
// ids and none sees the machine id itself. The source is then Registry (the
// machine id is software-stored state); a machine without a machine id
// answers None with an empty buffer. Source and Id answer what the
// identification result holds unless a script chooses otherwise.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile/SystemIdentification.h"
#include "platform/standin/CallLog.h"
#include "platform/standin/Script.h"

namespace Windows::System::Profile {

enum class SystemIdentificationCallKind { GetSystemIdForPublisher, Source, Id };

struct SystemIdentificationCall {
  SystemIdentificationCallKind kind;
  int number = 0;  // 1 for the first call of its kind since Reset
};

// What GetSystemIdForPublisher answers.
struct SystemIdentificationAnswer {
  SystemIdentificationSource source;
  std::vector<std::uint8_t> id;
};

class SystemIdentificationService {
 public:
  // The publisher of this application's package.
  static constexpr std::string_view PackagePublisher = "CN=quorvel";

  // The 16 bytes that a publisher sees on a machine with this machine id (32
  // hexadecimal digits, a trailing line break allowed); none for a missing or
  // malformed machine id.
  static std::optional<std::vector<std::uint8_t>> PublisherScopedId(std::string_view machineId,
                                                                    std::string_view publisher);

  static SystemIdentificationService& Instance();

  // Back to this machine's id, no recorded call, every script cleared.
  void Reset();
  StandIn::CallLog<SystemIdentificationCall> const& Log() const noexcept { return log_; }

  // The machine id to derive from in place of /etc/machine-id; nullopt: the
  // machine has none.
  void SetMachineId(std::optional<std::string> machineId);

  StandIn::Script<SystemIdentificationAnswer, SystemIdentificationCall> GetSystemIdForPublisher;
  StandIn::Script<SystemIdentificationSource, SystemIdentificationCall> Source;
  StandIn::Script<std::shared_ptr<Windows::Storage::Streams::IBuffer>, SystemIdentificationCall> Id;

  // Called by the platform classes.
  SystemIdentificationCall Record(SystemIdentificationCallKind kind);
  SystemIdentificationAnswer OwnAnswer() const;

 private:
  SystemIdentificationService() = default;

  mutable std::mutex mutex_;
  StandIn::CallLog<SystemIdentificationCall> log_;
  std::optional<std::optional<std::string>> machineId_;  // unset: read /etc/machine-id
};

}  // namespace Windows::System::Profile
