#pragma once
// The Windows Runtime's vector: a list shared by reference, as the platform's
// collection properties hand it out.

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/foundation/HResultError.h"
#include "platform/foundation/Object.h"

namespace Windows::Foundation::Collections {

template <class T>
class IVector : public Object {
 public:
  std::uint32_t Size() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::uint32_t>(items_.size());
  }
  T GetAt(std::uint32_t index) const {
    std::lock_guard lock(mutex_);
    if (index >= items_.size()) throw HResultError(static_cast<std::int32_t>(0x8000000B), u"Index out of bounds");
    return items_[index];
  }
  void Append(T item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
  }
  // A snapshot of the items, in order.
  std::vector<T> Items() const {
    std::lock_guard lock(mutex_);
    return items_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<T> items_;
};

}  // namespace Windows::Foundation::Collections
