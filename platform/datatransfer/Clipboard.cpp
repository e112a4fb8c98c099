/*
 * Puts a package's text on an in-process clipboard whose calls a test can script. Creating a
 * package, SetText and SetContent each go through Answer first, which records the call and hands
 * the record to that call's script. The text changes only after Answer returns, so an exception
 * from it leaves the package or the clipboard as it was.
 */
#include "platform/datatransfer/Clipboard.h"

#include "platform/datatransfer/ClipboardService.h"

namespace Windows::ApplicationModel::DataTransfer {

using Windows::Foundation::HResultError;
using Windows::Foundation::String;
namespace HResult = Windows::Foundation::HResult;

namespace {

// The calls of packages and the clipboard answer nothing but success or failure.
void Answer(StandIn::Script<std::monostate, ClipboardCall>& script, ClipboardCallKind kind) {
  script.AnswerNow(ClipboardService::Instance().Record(kind),
                   [](std::optional<std::monostate>) { return std::monostate{}; });
}

const char* Describe(ClipboardCallKind kind) {
  switch (kind) {
    case ClipboardCallKind::CreatePackage: return "DataPackage()";
    case ClipboardCallKind::SetText: return "DataPackage.SetText";
    case ClipboardCallKind::SetContent: return "Clipboard.SetContent";
  }
  // Reached only by a value outside the enumerators; without a default case the compiler can still
  // warn about an unhandled kind.
  return "Clipboard";
}

}  // namespace

DataPackage::DataPackage() { Answer(ClipboardService::Instance().CreatePackage, ClipboardCallKind::CreatePackage); }

void DataPackage::SetText(String const& value) {
  Answer(ClipboardService::Instance().SetText, ClipboardCallKind::SetText);
  text_ = String(value.View());
}

void Clipboard::SetContent(std::shared_ptr<DataPackage> const& content) {
  Answer(ClipboardService::Instance().SetContent, ClipboardCallKind::SetContent);
  // Checked after recording, so a rejected null package still appears in the log.
  if (!content) throw HResultError(HResult::InvalidArg, u"The parameter is incorrect.");
  // The clipboard takes the content as it is now: the package is not kept.
  ClipboardService::Instance().Put(content->Text());
}

ClipboardService& ClipboardService::Instance() {
  static ClipboardService service;
  return service;
}

void ClipboardService::Reset() {
  CreatePackage.Reset();
  SetText.Reset();
  SetContent.Reset();
  log_.Clear();
  std::lock_guard lock(mutex_);
  // Back to null rather than empty text, which Text() reports as nothing put there.
  text_ = String();
}

String ClipboardService::Text() const {
  std::lock_guard lock(mutex_);
  return text_;
}

ClipboardCall ClipboardService::Record(ClipboardCallKind kind) { return log_.Record({kind}, Describe(kind)); }

void ClipboardService::Put(String text) {
  std::lock_guard lock(mutex_);
  text_ = std::move(text);
}

}  // namespace Windows::ApplicationModel::DataTransfer
