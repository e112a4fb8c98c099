#pragma once
// How the XAML framework names a type: its full name and its kind.

#include <cstdint>

#include "platform/foundation/String.h"

namespace Windows::UI::Xaml::Interop {

enum class TypeKind : std::int32_t { Primitive = 0, Metadata = 1, Custom = 2 };

struct TypeName {
  Windows::Foundation::String Name;
  TypeKind Kind = TypeKind::Primitive;
  friend bool operator==(TypeName const&, TypeName const&) = default;
};

// The type name of a runtime class, which names itself with RuntimeClassName.
template <class T>
TypeName TypeNameOf() {
  return TypeName{Windows::Foundation::String(T::RuntimeClassName), TypeKind::Metadata};
}

}  // namespace Windows::UI::Xaml::Interop
