#pragma once
// The "NativeUtils" module object: the ping figure, the device identifier,
// the device's friendly name and clipboard text. It keeps no state and never
// waits: each operation has its answer, or its failure, before it returns.

#include <cstdint>

#include "platform/foundation/Object.h"
#include "platform/foundation/String.h"
#include "platform/foundation/Task.h"

namespace quorvel {

class NativeUtils : public Windows::Foundation::Object {
 public:
  NativeUtils() = default;

  Windows::Foundation::Task<std::int64_t> GetPing(Windows::Foundation::String host);
  // The publisher-scoped identifier as GUID text, or the empty string when
  // the platform names no identifier source.
  Windows::Foundation::Task<Windows::Foundation::String> GetDeviceID();
  Windows::Foundation::Task<Windows::Foundation::String> GetDeviceName();
  Windows::Foundation::Task<bool> SetClipboardString(Windows::Foundation::String text);
};

}  // namespace quorvel
