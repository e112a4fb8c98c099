#pragma once
// Through these the markup loader hands a component its named elements and
// asks it for the connectors of compiled bindings.

#include <cstdint>
#include <memory>

#include "platform/foundation/Object.h"

namespace Windows::UI::Xaml::Markup {

class IComponentConnector {
 public:
  virtual ~IComponentConnector() = default;
  virtual void Connect(std::int32_t connectionId, Windows::Foundation::IInspectable const& target) = 0;
};

class IComponentConnector2 {
 public:
  virtual ~IComponentConnector2() = default;
  virtual std::shared_ptr<IComponentConnector> GetBindingConnector(std::int32_t connectionId,
                                                                   Windows::Foundation::IInspectable const& target) = 0;
};

}  // namespace Windows::UI::Xaml::Markup
