#include "modules/vpn/RNIpSecVpnRegistration.h"

#include <memory>

#include "modules/vpn/RNIpSecVpn.h"
#include "platform/react/PromiseMethod.h"

namespace quorvel {

using Microsoft::ReactNative::Managed::AddPromiseMethod;

Windows::Foundation::IInspectable RNIpSecVpnProvider(Microsoft::ReactNative::IReactModuleBuilder& moduleBuilder) {
  auto module = std::make_shared<RNIpSecVpn>();
  AddPromiseMethod(moduleBuilder, u"connect", module, &RNIpSecVpn::Connect);
  AddPromiseMethod(moduleBuilder, u"disconnect", module, &RNIpSecVpn::Disconnect);
  AddPromiseMethod(moduleBuilder, u"remove", module, &RNIpSecVpn::Remove);
  AddPromiseMethod(moduleBuilder, u"getStatus", module, &RNIpSecVpn::GetStatus);
  return module;
}

}  // namespace quorvel
