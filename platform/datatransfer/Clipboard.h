#pragma once
// The system clipboard.

#include <memory>

#include "platform/datatransfer/DataPackage.h"

namespace Windows::ApplicationModel::DataTransfer {

struct Clipboard {
  // Fails with E_INVALIDARG for a null package.
  static void SetContent(std::shared_ptr<DataPackage> const& content);
};

}  // namespace Windows::ApplicationModel::DataTransfer
