#pragma once
// An absolute URI as the platform takes it; the stand-in keeps its text.

#include <utility>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::Foundation {

class Uri : public Object {
 public:
  explicit Uri(String uri) : uri_(std::move(uri)) {}
  String const& AbsoluteUri() const noexcept { return uri_; }

 private:
  String uri_;
};

}  // namespace Windows::Foundation
