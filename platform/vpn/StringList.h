#pragma once
// A mutable list of strings that a platform object owns (a profile's
// servers). Two threads may rewrite it at once, so it guards itself; each
// operation is atomic on its own, a sequence of them is not.

#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/foundation/String.h"

namespace Windows::Networking::Vpn {

class StringList {
 public:
  StringList() = default;
  explicit StringList(std::vector<Windows::Foundation::String> items) : items_(std::move(items)) {}

  void Clear();
  // A null string is stored as the empty text: the platform's lists hold texts only.
  void Append(Windows::Foundation::String const& value);
  std::size_t Size() const;
  Windows::Foundation::String GetAt(std::size_t index) const;
  std::vector<Windows::Foundation::String> Items() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Windows::Foundation::String> items_;
};

}  // namespace Windows::Networking::Vpn
