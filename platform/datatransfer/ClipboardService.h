#pragma once
// The stand-in for the operating system's clipboard: one per process, reset
// by tests. It keeps the clipboard's text in the process, records every call
// of packages and clipboard in order and lets a test script each one
// (platform/standin/Script.h). The record never holds the text itself: what
// is copied may be a secret.

#include <mutex>
#include <variant>
#include <vector>

#include "platform/foundation/String.h"
#include "platform/standin/CallLog.h"
#include "platform/standin/Script.h"

namespace Windows::ApplicationModel::DataTransfer {

enum class ClipboardCallKind { CreatePackage, SetText, SetContent };

struct ClipboardCall {
  ClipboardCallKind kind;
  int number = 0;  // 1 for the first call of its kind since Reset
};

class ClipboardService {
 public:
  static ClipboardService& Instance();

  // An empty clipboard, no recorded call, every script cleared.
  void Reset();
  StandIn::CallLog<ClipboardCall> const& Log() const noexcept { return log_; }
  // The text on the clipboard, or null when nothing was put there.
  Windows::Foundation::String Text() const;

  StandIn::Script<std::monostate, ClipboardCall> CreatePackage;
  StandIn::Script<std::monostate, ClipboardCall> SetText;
  StandIn::Script<std::monostate, ClipboardCall> SetContent;

  // Called by DataPackage and Clipboard.
  ClipboardCall Record(ClipboardCallKind kind);
  void Put(Windows::Foundation::String text);

 private:
  ClipboardService() = default;

  mutable std::mutex mutex_;
  StandIn::CallLog<ClipboardCall> log_;
  Windows::Foundation::String text_;
};

}  // namespace Windows::ApplicationModel::DataTransfer
