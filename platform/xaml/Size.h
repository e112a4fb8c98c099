#pragma once
// The platform's size record: two 32-bit floating-point numbers.

namespace Windows::Foundation {

struct Size {
  float Width = 0;
  float Height = 0;
  friend bool operator==(Size const&, Size const&) = default;
};

}  // namespace Windows::Foundation
