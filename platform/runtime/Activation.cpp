#include "platform/runtime/Activation.h"

#include <algorithm>

#include "platform/foundation/HResultError.h"
#include "platform/foundation/String.h"
#include "platform/runtime/TraceAloud.h"

namespace Windows::Foundation {

ActivationCatalog& ActivationCatalog::Instance() {
  static ActivationCatalog catalog;
  return catalog;
}

void ActivationCatalog::Withdraw(std::u16string_view className) {
  std::lock_guard lock(mutex_);
  withdrawn_.emplace_back(className);
}

void ActivationCatalog::Reset() {
  log_.Clear();
  std::lock_guard lock(mutex_);
  withdrawn_.clear();
}

void ActivationCatalog::Check(std::u16string_view className) const {
  {
    std::lock_guard lock(mutex_);
    if (std::find(withdrawn_.begin(), withdrawn_.end(), className) == withdrawn_.end()) return;
  }
  StandIn::TraceAloud("runtime: class not registered: " + ToUtf8(className));
  throw HResultError(HResult::ClassNotRegistered, u"Class not registered: " + std::u16string(className));
}

void ActivationCatalog::Record(std::u16string_view className) {
  log_.Record({ActivationCallKind::ActivateClass, 0, std::u16string(className)},
              "runtime: activate " + ToUtf8(className), &StandIn::TraceAloud);
}

}  // namespace Windows::Foundation
