#pragma once
// A value boxed as an object, as the XAML framework passes member values.

#include <memory>
#include <utility>

#include "platform/foundation/Object.h"

namespace Windows::Foundation {

template <class T>
class IReference : public Object {
 public:
  explicit IReference(T value) : value_(std::move(value)) {}
  T const& Value() const noexcept { return value_; }

 private:
  T value_;
};

template <class T>
IInspectable BoxValue(T value) {
  return std::make_shared<IReference<T>>(std::move(value));
}

// Fails with the invalid-cast error when the object boxes another type.
template <class T>
T UnboxValue(IInspectable const& object) {
  auto box = As<IReference<T>>(object);
  if (!box) ThrowNoInterface();
  return box->Value();
}

}  // namespace Windows::Foundation
