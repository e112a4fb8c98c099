#pragma once
// The system clipboard. On this machine it keeps its content in the process.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/datatransfer/DataPackage.h"
#include "platform/storage/StandInService.h"

namespace Windows::ApplicationModel::DataTransfer {

struct Clipboard {
  // Fails with E_INVALIDARG for a null package.
  static void SetContent(std::shared_ptr<DataPackage> const& content);
};

// Test control of packages and the clipboard.
class ClipboardStandIn {
 public:
  enum class Call { CreatePackage, SetText, SetContent };

  // The text on the clipboard, or null when nothing was put there.
  static Windows::Foundation::String Text();
  static void FailAt(Call call, std::int32_t code, Windows::Foundation::String message);
  static std::vector<Call> Calls();
  static void Reset();

 private:
  friend class DataPackage;
  friend struct Clipboard;
  struct State {
    Windows::Foundation::String text;
  };
  static StandIn::Service<Call, State>& Service();
};

}  // namespace Windows::ApplicationModel::DataTransfer
