#include "platform/react/ReactModuleBuilder.h"

#include <memory>
#include <utility>

#include "platform/foundation/HResultError.h"
#include "platform/react/ReactTaskExtensions.h"

namespace Microsoft::ReactNative {

namespace {

// What resolve and reject of one call share: one allocation holds both the
// writer that the delegate writes the result into and the settlement.
struct PendingCall {
  explicit PendingCall(MethodSettlement settlement) : settle(std::move(settlement)) {}
  JSValueTreeWriter writer;
  MethodSettlement settle;
};

// What resolve or reject was handed: the call's own writer, or one that the
// support layer made for the error record because the call's writer holds
// part of a result that failed to write.
JSValue Written(IJSValueWriter& handed, PendingCall& call) {
  auto* tree = dynamic_cast<JSValueTreeWriter*>(&handed);
  return (tree ? *tree : call.writer).Value();
}

}  // namespace

std::vector<std::u16string> ReactModuleBuilder::MethodNames() const {
  std::vector<std::u16string> names;
  for (Method const& method : methods_) names.emplace_back(method.name.View());
  return names;
}

void ReactModuleBuilder::Call(std::u16string_view name, JSValue const& arguments, MethodSettlement settle) const {
  auto call = std::make_shared<PendingCall>(std::move(settle));
  try {
    for (Method const& method : methods_) {
      if (method.name.View() != name) continue;
      std::shared_ptr<IJSValueWriter> writer(call, &call->writer);
      // The callbacks reach the call by plain pointer, so that a pending
      // task's copies of them fit in std::function's own room: the writer
      // owns the call, and whoever keeps the callbacks keeps the writer too.
      PendingCall* pending = call.get();
      MethodResultCallback resolve = [pending](IJSValueWriter& handed) {
        pending->settle(true, Written(handed, *pending));
      };
      MethodResultCallback reject = [pending](IJSValueWriter& handed) {
        pending->settle(false, Written(handed, *pending));
      };
      JSValueTreeReader reader(arguments);
      method.delegate(reader, writer, resolve, reject);
      return;
    }
    throw Windows::Foundation::HResultError(Windows::Foundation::HResult::InvalidArg, u"No such method");
  } catch (...) {
    call->settle(false, RejectionArguments(std::current_exception()));
  }
}

JSValue RejectionArguments(std::exception_ptr error) {
  JSValueTreeWriter writer;
  Managed::ReactTaskExtensions::WriteReject(writer, std::move(error));
  return writer.Value();
}

}  // namespace Microsoft::ReactNative
