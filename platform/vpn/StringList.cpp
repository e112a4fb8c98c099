/*
 * Puts each list operation under the list's own mutex, traces the two that change it, and hands
 * out copies rather than references.
 */
#include "platform/vpn/StringList.h"

#include <stdexcept>

#include "platform/standin/Trace.h"

namespace Windows::Networking::Vpn {

using Windows::Foundation::String;

void StringList::Clear() {
  StandIn::Trace::Record("StringList.Clear()");
  std::lock_guard lock(mutex_);
  items_.clear();
}

void StringList::Append(String const& value) {
  StandIn::Trace::Record("StringList.Append(" + StandIn::Quote(value) + ")");
  std::lock_guard lock(mutex_);
  // The trace line keeps the difference between null and empty that the stored item loses.
  items_.push_back(value.IsNull() ? String(u"") : value);
}

std::size_t StringList::Size() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

String StringList::GetAt(std::size_t index) const {
  std::lock_guard lock(mutex_);
  // Checked under the lock that covers the read, so a concurrent Clear cannot come between them.
  if (index >= items_.size()) throw std::out_of_range("StringList::GetAt");
  return items_[index];
}

std::vector<String> StringList::Items() const {
  std::lock_guard lock(mutex_);
  return items_;
}

}  // namespace Windows::Networking::Vpn
