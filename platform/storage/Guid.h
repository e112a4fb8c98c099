#pragma once
// The platform's GUID: a 32-bit, two 16-bit fields and eight bytes, with its
// standard text form.

#include <array>
#include <cstdint>

#include "platform/foundation/String.h"

namespace Windows::Storage::Streams {

struct Guid {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};

  // 36 characters: lowercase hexadecimal digits in groups of 8-4-4-4-12,
  // without braces.
  Windows::Foundation::String ToString() const;

  friend bool operator==(Guid const&, Guid const&) = default;
};

}  // namespace Windows::Storage::Streams
