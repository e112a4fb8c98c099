/*
 * Implements CreatePackage with an empty body, leaving the builder unchanged.
 */
#include "platform/react/host/ManagedReactPackageProvider.h"

namespace Microsoft::ReactNative::Managed {

void ReactPackageProvider::CreatePackage(IReactPackageBuilder&) {}

}  // namespace Microsoft::ReactNative::Managed
