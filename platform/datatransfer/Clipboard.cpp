#include "platform/datatransfer/Clipboard.h"

namespace Windows::ApplicationModel::DataTransfer {

using Windows::Foundation::HResultError;
using Windows::Foundation::String;
namespace HResult = Windows::Foundation::HResult;

DataPackage::DataPackage() { ClipboardStandIn::Service().Enter(ClipboardStandIn::Call::CreatePackage); }

void DataPackage::SetText(String const& value) {
  ClipboardStandIn::Service().Enter(ClipboardStandIn::Call::SetText);
  text_ = String(value.View());
}

void Clipboard::SetContent(std::shared_ptr<DataPackage> const& content) {
  auto& service = ClipboardStandIn::Service();
  service.Enter(ClipboardStandIn::Call::SetContent);
  if (!content) throw HResultError(HResult::InvalidArg, u"The parameter is incorrect.");
  // The clipboard takes the content as it is now: the package is not kept.
  service.With([&](ClipboardStandIn::State& state) { state.text = content->Text(); });
}

String ClipboardStandIn::Text() {
  return Service().With([](State const& state) { return state.text; });
}

void ClipboardStandIn::FailAt(Call call, std::int32_t code, String message) {
  Service().FailAt(call, code, std::move(message));
}

std::vector<ClipboardStandIn::Call> ClipboardStandIn::Calls() { return Service().Calls(); }

void ClipboardStandIn::Reset() { Service().Reset(); }

StandIn::Service<ClipboardStandIn::Call, ClipboardStandIn::State>& ClipboardStandIn::Service() {
  static StandIn::Service<Call, State> service;
  return service;
}

}  // namespace Windows::ApplicationModel::DataTransfer
