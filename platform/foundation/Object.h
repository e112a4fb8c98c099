#pragma once
// The root object type: every platform object and every module object is one,
// shared by reference. `As` is the strict conversion between them.

#include <memory>

#include "platform/foundation/HResultError.h"

namespace Windows::Foundation {

class Object {
 public:
  virtual ~Object() = default;
};

using IInspectable = std::shared_ptr<Object>;

// Converts to T or fails with the platform's invalid-cast (no such interface)
// error; a null reference converts to null.
template <class T, class U>
std::shared_ptr<T> As(std::shared_ptr<U> const& object) {
  if (!object) return nullptr;
  auto converted = std::dynamic_pointer_cast<T>(object);
  if (!converted) ThrowNoInterface();
  return converted;
}

}  // namespace Windows::Foundation
