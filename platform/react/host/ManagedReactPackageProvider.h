#pragma once
// The managed support layer's default package provider: it registers the
// support layer's own modules, found among its own types. The stand-in's
// support layer has none, so it registers nothing.

#include "platform/foundation/Object.h"
#include "platform/react/host/IReactPackageProvider.h"

namespace Microsoft::ReactNative::Managed {

class ReactPackageProvider final : public Windows::Foundation::Object, public IReactPackageProvider {
 public:
  void CreatePackage(IReactPackageBuilder& packageBuilder) override;
};

}  // namespace Microsoft::ReactNative::Managed
