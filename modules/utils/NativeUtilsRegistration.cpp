/*
 * Makes one NativeUtils object and registers four delegates that run its operations. A delegate
 * first takes its arguments off the reader, then starts the operation and gives the resulting task
 * to ContinueWith, along with the writer and the resolve and reject callbacks. The delegates share
 * the object through one registration record, so it lives as long as any of them does.
 */
#include "modules/utils/NativeUtilsRegistration.h"

#include <memory>

#include "modules/utils/NativeUtils.h"
#include "platform/react/JSValueReader.h"
#include "platform/react/ReactTaskExtensions.h"

namespace quorvel {

using namespace Microsoft::ReactNative;
using Managed::JSValueReader;
using Managed::ReactTaskExtensions;
using Windows::Foundation::String;

namespace {

// What the four delegates of one provider call share.
struct NativeUtilsRegistration {
  // Set once, before any delegate is made, and not replaced afterwards.
  std::shared_ptr<NativeUtils> module;
};

// A method without parameters: whatever arguments came are read and dropped.
MethodDelegate WithoutArguments(std::shared_ptr<NativeUtilsRegistration> const& registration,
                                Windows::Foundation::Task<String> (NativeUtils::*operation)()) {
  // Both captures are copies: `registration` is a reference parameter, and the delegate outlives
  // this call.
  return [registration, operation](IJSValueReader& reader, std::shared_ptr<IJSValueWriter> const& writer,
                                   MethodResultCallback const& resolve, MethodResultCallback const& reject) {
    // A reader that does not stand on an array is left where it is.
    if (reader.ValueType() == JSValueType::Array) JSValueReader::SkipArrayToEnd(reader);
    // The unary * binds tighter than .*, so the shared pointer is dereferenced first and the
    // member pointer is then applied to the module.
    ReactTaskExtensions::ContinueWith((*registration->module.*operation)(), writer, resolve, reject);
  };
}

}  // namespace

Windows::Foundation::IInspectable NativeUtilsProvider(IReactModuleBuilder& moduleBuilder) {
  auto registration = std::make_shared<NativeUtilsRegistration>();
  registration->module = std::make_shared<NativeUtils>();

  moduleBuilder.AddMethod(u"getPing", MethodReturnType::Promise,
                          [registration](IJSValueReader& reader, std::shared_ptr<IJSValueWriter> const& writer,
                                         MethodResultCallback const& resolve, MethodResultCallback const& reject) {
                            // Read and dropped: the figure is the same for every host.
                            String host;
                            JSValueReader::ReadArgs(reader, host);
                            // The empty String only fills the parameter, which GetPing ignores;
                            // the task completes with 1000.
                            ReactTaskExtensions::ContinueWith(registration->module->GetPing(String()), writer, resolve,
                                                              reject);
                          });
  // WithoutArguments fits operations that take nothing and yield a String. The other two methods
  // take a parameter and yield another type, so they have delegates of their own.
  moduleBuilder.AddMethod(u"getDeviceID", MethodReturnType::Promise,
                          WithoutArguments(registration, &NativeUtils::GetDeviceID));
  moduleBuilder.AddMethod(u"getDeviceName", MethodReturnType::Promise,
                          WithoutArguments(registration, &NativeUtils::GetDeviceName));
  moduleBuilder.AddMethod(u"setClipboardString", MethodReturnType::Promise,
                          [registration](IJSValueReader& reader, std::shared_ptr<IJSValueWriter> const& writer,
                                         MethodResultCallback const& resolve, MethodResultCallback const& reject) {
                            String text;
                            JSValueReader::ReadArgs(reader, text);
                            ReactTaskExtensions::ContinueWith(registration->module->SetClipboardString(text), writer,
                                                              resolve, reject);
                          });
  // The caller gets the same object that the delegates use, not a second one.
  return registration->module;
}

}  // namespace quorvel
