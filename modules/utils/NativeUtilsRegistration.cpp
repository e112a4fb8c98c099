#include "modules/utils/NativeUtilsRegistration.h"

#include <memory>

#include "modules/utils/NativeUtils.h"
#include "platform/react/PromiseMethod.h"

namespace quorvel {

using Microsoft::ReactNative::Managed::AddPromiseMethod;
using Microsoft::ReactNative::Managed::ReadArguments;

Windows::Foundation::IInspectable NativeUtilsProvider(Microsoft::ReactNative::IReactModuleBuilder& moduleBuilder) {
  auto module = std::make_shared<NativeUtils>();
  // The host is read and dropped: the figure is the same for every host.
  AddPromiseMethod<ReadArguments::Dropped>(moduleBuilder, u"getPing", module, &NativeUtils::GetPing);
  AddPromiseMethod(moduleBuilder, u"getDeviceID", module, &NativeUtils::GetDeviceID);
  AddPromiseMethod(moduleBuilder, u"getDeviceName", module, &NativeUtils::GetDeviceName);
  AddPromiseMethod(moduleBuilder, u"setClipboardString", module, &NativeUtils::SetClipboardString);
  return module;
}

}  // namespace quorvel
