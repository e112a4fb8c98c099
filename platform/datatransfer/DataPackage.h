#pragma once
// The data that an application puts on the clipboard: here, one text.

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"

namespace Windows::ApplicationModel::DataTransfer {

class DataPackage : public Windows::Foundation::Object {
 public:
  DataPackage();

  // The platform's strings have no null: a null text arrives as the empty text.
  void SetText(Windows::Foundation::String const& value);

  // The text set, or null when none was.
  Windows::Foundation::String const& Text() const noexcept { return text_; }

 private:
  Windows::Foundation::String text_;
};

}  // namespace Windows::ApplicationModel::DataTransfer
