#include "platform/react/js/NativeMethodCall.h"

#include <memory>
#include <utility>

#include "platform/foundation/HResultError.h"

namespace Microsoft::ReactNative {

std::vector<std::u16string> MethodNames(ReactModuleBuilder const& builder) {
  std::vector<std::u16string> names;
  for (ReactModuleBuilder::Method const& method : builder.Methods()) names.emplace_back(method.name.View());
  return names;
}

void CallMethod(ReactModuleBuilder const& builder, std::u16string_view name, JSValue const& arguments,
                JSSettlement settle) {
  for (ReactModuleBuilder::Method const& method : builder.Methods()) {
    if (method.name.View() != name) continue;
    auto writer = std::make_shared<JSValueTreeWriter>();
    auto shared = std::make_shared<JSSettlement>(std::move(settle));
    MethodResultCallback resolve = [shared, writer](IJSValueWriter&) { (*shared)(true, writer->Value()); };
    MethodResultCallback reject = [shared, writer](IJSValueWriter&) { (*shared)(false, writer->Value()); };
    JSValueTreeReader reader(arguments);
    method.delegate(reader, writer, resolve, reject);
    return;
  }
  throw Windows::Foundation::HResultError(Windows::Foundation::HResult::InvalidArg, u"No such method");
}

}  // namespace Microsoft::ReactNative
