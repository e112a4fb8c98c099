#pragma once
// A VPN profile of any kind, as the VPN manager lists and takes it.

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::Networking::Vpn {

class IVpnProfile : public Windows::Foundation::Object {
 public:
  virtual Windows::Foundation::String ProfileName() const = 0;
  virtual void ProfileName(Windows::Foundation::String const& value) = 0;
};

// The read-only list that the VPN manager answers.
using VpnProfileList = std::shared_ptr<std::vector<std::shared_ptr<IVpnProfile>> const>;

}  // namespace Windows::Networking::Vpn
