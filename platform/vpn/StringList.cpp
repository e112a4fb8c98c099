#include "platform/vpn/StringList.h"

#include <stdexcept>

#include "platform/standin/Trace.h"
#include "platform/vpn/VpnService.h"

namespace Windows::Networking::Vpn {

using Windows::Foundation::String;

void StringList::Clear() {
  VpnService::Instance().OnStringListCall(VpnCallKind::StringListClear, *this);
  std::lock_guard lock(mutex_);
  items_.clear();
}

void StringList::Append(String const& value) {
  VpnService::Instance().OnStringListCall(VpnCallKind::StringListAppend, *this, StandIn::Quote(value));
  std::lock_guard lock(mutex_);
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
