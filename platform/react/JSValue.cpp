/*
 * Looks a property up in stored order; the first of two equal names wins.
 */
#include "platform/react/JSValue.h"

namespace Microsoft::ReactNative {

JSValue const* JSValue::Find(std::u16string_view name) const {
  if (Type() != JSValueType::Object) return nullptr;
  for (auto const& [key, value] : AsObject())
    if (key == name) return &value;
  return nullptr;
}

}  // namespace Microsoft::ReactNative
