/*
 * Makes one RNIpSecVpn object and registers four delegates that start its operations and leave the
 * outcome to ContinueWith. All of them must reach the same object, because its operations meet
 * through its fields: Disconnect stops a running Connect loop by raising the counter that the loop
 * tests, and GetStatus reads that counter while connecting.
 */
#include "modules/vpn/RNIpSecVpnRegistration.h"

#include <memory>

#include "modules/vpn/RNIpSecVpn.h"
#include "platform/react/JSValueReader.h"
#include "platform/react/ReactTaskExtensions.h"

namespace quorvel {

using namespace Microsoft::ReactNative;
using Managed::JSValueReader;
using Managed::ReactTaskExtensions;
using Windows::Foundation::String;
using Windows::Foundation::Task;

namespace {

// What the four delegates of one provider call share.
struct RNIpSecVpnRegistration {
  std::shared_ptr<RNIpSecVpn> module;
};

// A method without parameters: whatever arguments came are read and dropped.
template <class T>
MethodDelegate WithoutArguments(std::shared_ptr<RNIpSecVpnRegistration> const& registration,
                                Task<T> (RNIpSecVpn::*operation)()) {
  // Copies the shared pointer, so the module stays alive as long as the delegate does.
  return [registration, operation](IJSValueReader& reader, std::shared_ptr<IJSValueWriter> const& writer,
                                   MethodResultCallback const& resolve, MethodResultCallback const& reject) {
    if (reader.ValueType() == JSValueType::Array) JSValueReader::SkipArrayToEnd(reader);
    ReactTaskExtensions::ContinueWith((*registration->module.*operation)(), writer, resolve, reject);
  };
}

}  // namespace

Windows::Foundation::IInspectable RNIpSecVpnProvider(IReactModuleBuilder& moduleBuilder) {
  auto registration = std::make_shared<RNIpSecVpnRegistration>();
  // The object must be owned by a shared_ptr: its operations call shared_from_this, which throws
  // std::bad_weak_ptr otherwise.
  registration->module = std::make_shared<RNIpSecVpn>();

  moduleBuilder.AddMethod(u"connect", MethodReturnType::Promise,
                          [registration](IJSValueReader& reader, std::shared_ptr<IJSValueWriter> const& writer,
                                         MethodResultCallback const& resolve, MethodResultCallback const& reject) {
                            String serverAddress, username, password;
                            // The arguments are matched by position. All three are Strings, so a
                            // changed order would still compile and send the password as something
                            // else.
                            JSValueReader::ReadArgs(reader, serverAddress, username, password);
                            ReactTaskExtensions::ContinueWith(
                                registration->module->Connect(std::move(serverAddress), std::move(username),
                                                              std::move(password)),
                                writer, resolve, reject);
                          });
  moduleBuilder.AddMethod(u"disconnect", MethodReturnType::Promise,
                          WithoutArguments(registration, &RNIpSecVpn::Disconnect));
  moduleBuilder.AddMethod(u"remove", MethodReturnType::Promise, WithoutArguments(registration, &RNIpSecVpn::Remove));
  // T is deduced as Status here and as bool for disconnect and remove, which is why the helper is
  // a template.
  moduleBuilder.AddMethod(u"getStatus", MethodReturnType::Promise,
                          WithoutArguments(registration, &RNIpSecVpn::GetStatus));
  return registration->module;
}

}  // namespace quorvel
