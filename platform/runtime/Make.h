#pragma once
// Creating an object of a class that derives from a composable platform
// class: the derived object is the outer object of the composition, and a
// base part that must know it (the application, which the platform holds
// and answers as the current one) learns it once the object is complete.

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/foundation/Object.h"

namespace Windows::Foundation {

class IComposable {
 public:
  virtual ~IComposable() = default;
  virtual void OnComposed(IInspectable const& outer) = 0;
};

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  auto object = std::make_shared<T>(std::forward<Args>(args)...);
  if constexpr (std::is_base_of_v<IComposable, T>) static_cast<IComposable&>(*object).OnComposed(object);
  return object;
}

}  // namespace Windows::Foundation
