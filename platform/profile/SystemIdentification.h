#pragma once
// The device identifier that the platform gives one publisher's
// applications, and where it comes from.
//
// On this machine the identifier is derived from the machine id
// (/etc/machine-id) the way systemd derives application-specific ids: an
// HMAC-SHA-256 keyed with the machine id over the publisher's identity, so
// that two publishers see two ids and none sees the machine id itself. Its
// source is then Registry (the machine id is software-stored state); a
// machine without a machine id has source None.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/storage/IBuffer.h"
#include "platform/storage/StandInService.h"

namespace Windows::System::Profile {

// Any other value may arrive too: the enumeration is open.
enum class SystemIdentificationSource : std::int32_t { None = 0, Tpm = 1, Uefi = 2, Registry = 3 };

class SystemIdentificationInfo : public Windows::Foundation::Object {
 public:
  SystemIdentificationInfo(SystemIdentificationSource source, std::shared_ptr<Windows::Storage::Streams::IBuffer> id)
      : source_(source), id_(std::move(id)) {}

  SystemIdentificationSource Source() const;
  std::shared_ptr<Windows::Storage::Streams::IBuffer> Id() const;

 private:
  SystemIdentificationSource source_;
  std::shared_ptr<Windows::Storage::Streams::IBuffer> id_;
};

struct SystemIdentification {
  // The identifier for the publisher of the calling application's package.
  static std::shared_ptr<SystemIdentificationInfo> GetSystemIdForPublisher();
};

// Test control of device identification.
class SystemIdentificationStandIn {
 public:
  enum class Call { GetSystemIdForPublisher, Source, Id };

  // The publisher of this application's package.
  static constexpr std::string_view PackagePublisher = "CN=quorvel";

  // The 16 bytes that a publisher sees on a machine with this machine id (32
  // hexadecimal digits, a trailing line break allowed); none for a missing or
  // malformed machine id.
  static std::optional<std::vector<std::uint8_t>> PublisherScopedId(std::string_view machineId,
                                                                    std::string_view publisher);

  // The answer of every later call, in place of the derived one.
  static void SetAnswer(SystemIdentificationSource source, std::vector<std::uint8_t> id);
  // The machine id to derive from in place of /etc/machine-id; nullopt: the
  // machine has none.
  static void SetMachineId(std::optional<std::string> machineId);
  static void FailAt(Call call, std::int32_t code, Windows::Foundation::String message);
  static std::vector<Call> Calls();
  static void Reset();

 private:
  friend struct SystemIdentification;
  friend class SystemIdentificationInfo;
  struct Answer {
    SystemIdentificationSource source;
    std::vector<std::uint8_t> id;
  };
  struct State {
    std::optional<Answer> answer;
    std::optional<std::optional<std::string>> machineId;  // unset: read /etc/machine-id
  };
  static StandIn::Service<Call, State>& Service();
};

}  // namespace Windows::System::Profile
