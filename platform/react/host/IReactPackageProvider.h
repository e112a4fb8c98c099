#pragma once
// How a package provider registers its native modules with the React host.

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"
#include "platform/react/ReactModule.h"

namespace Microsoft::ReactNative {

using ReactViewManagerProvider = std::function<Windows::Foundation::IInspectable()>;

class IReactPackageBuilder {
 public:
  virtual ~IReactPackageBuilder() = default;
  // The host keeps its own copy of the provider; the reference is only valid
  // during the call.
  virtual void AddModule(Windows::Foundation::String const& moduleName, ReactModuleProvider const& moduleProvider) = 0;
  virtual void AddViewManager(Windows::Foundation::String const& viewManagerName,
                              ReactViewManagerProvider const& viewManagerProvider) = 0;
};

class IReactPackageProvider {
 public:
  virtual ~IReactPackageProvider() = default;
  virtual void CreatePackage(IReactPackageBuilder& packageBuilder) = 0;
};

}  // namespace Microsoft::ReactNative
