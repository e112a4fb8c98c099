#pragma once
// The device identifier that the platform gives one publisher's
// applications, and where it comes from.

#include <cstdint>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/storage/IBuffer.h"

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

}  // namespace Windows::System::Profile
