#pragma once
// A byte buffer as the platform hands it out: its bytes and their count.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"

namespace Windows::Storage::Streams {

class IBuffer : public Windows::Foundation::Object {
 public:
  explicit IBuffer(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::uint32_t Length() const noexcept { return static_cast<std::uint32_t>(bytes_.size()); }
  std::vector<std::uint8_t> const& Bytes() const noexcept { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace Windows::Storage::Streams
