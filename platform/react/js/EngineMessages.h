#pragma once
// What the host does with each line that the engine writes: a call goes to
// the host's callback, and its settlement goes back as one line for the
// engine; any other message becomes a report. Every call settles once, also
// one whose line cannot be read whole or whose arguments the engine could not
// encode: it is rejected with the error record of why. The bridge writes a
// call's "type" and "id" first, so the host still finds them in a line whose
// arguments it cannot read.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/react/js/JSInstance.h"

namespace Microsoft::ReactNative {

class EngineMessages {
 public:
  // `send` takes each settlement line (with its '\n'), from whichever thread
  // settles; `report` takes each report, on the thread that handles the line.
  EngineMessages(JSCallHandler invoke, std::function<void(JSReport)> report, std::function<void(std::string)> send);

  // One line of the engine's output, without its '\n'; a blank line is none.
  void Handle(std::string_view line);

 private:
  void Call(std::int64_t id, JSValue const& message);
  JSSettlement Settlement(std::int64_t id) const;
  void Reject(std::int64_t id, std::u16string const& reason) const;

  JSCallHandler invoke_;
  std::function<void(JSReport)> report_;
  std::function<void(std::string)> send_;
};

}  // namespace Microsoft::ReactNative
