/*
 * Carries a call from the JavaScript side to a module's delegate and its outcome back. The
 * arguments are read from one value tree, and the delegate writes its result into another, which
 * the resolve or reject callback passes to the settlement. A failure to make the call ends in the
 * same settlement, as a rejection.
 */
#include "platform/react/js/NativeMethodCall.h"

#include <memory>
#include <utility>

#include "platform/foundation/HResultError.h"
#include "platform/react/ReactTaskExtensions.h"

namespace Microsoft::ReactNative {

std::vector<std::u16string> MethodNames(ReactModuleBuilder const& builder) {
  std::vector<std::u16string> names;
  for (ReactModuleBuilder::Method const& method : builder.Methods()) names.emplace_back(method.name.View());
  return names;
}

void CallMethod(ReactModuleBuilder const& builder, std::u16string_view name, JSValue const& arguments,
                JSSettlement settle) {
  // Shared because both callbacks and the catch block need it.
  auto shared = std::make_shared<JSSettlement>(std::move(settle));
  try {
    for (ReactModuleBuilder::Method const& method : builder.Methods()) {
      if (method.name.View() != name) continue;
      auto writer = std::make_shared<JSValueTreeWriter>();
      // The callbacks co-own the writer, so a delegate may settle long after this function has
      // returned.
      MethodResultCallback resolve = [shared, writer](IJSValueWriter&) { (*shared)(true, writer->Value()); };
      MethodResultCallback reject = [shared, writer](IJSValueWriter&) { (*shared)(false, writer->Value()); };
      JSValueTreeReader reader(arguments);
      method.delegate(reader, writer, resolve, reject);
      return;
    }
    // Thrown so that the handler below builds its rejection too.
    throw Windows::Foundation::HResultError(Windows::Foundation::HResult::InvalidArg, u"No such method");
  } catch (...) {
    (*shared)(false, RejectionArguments(std::current_exception()));
  }
}

JSValue RejectionArguments(std::exception_ptr error) {
  JSValueTreeWriter writer;
  Managed::ReactTaskExtensions::WriteReject(writer, std::move(error));
  return writer.Value();
}

}  // namespace Microsoft::ReactNative
