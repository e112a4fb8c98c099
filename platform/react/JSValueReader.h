#pragma once
// The managed support layer's argument reading: method delegates read their
// string arguments by position with ReadArgs and skip an unused argument list
// with SkipArrayToEnd.

#include "platform/foundation/String.h"
#include "platform/react/IJSValueReader.h"

namespace Microsoft::ReactNative::Managed {

struct JSValueReader {
  // Reads and drops the current value, containers included.
  static void SkipValue(IJSValueReader& reader);
  // Reads and drops the remaining items of the array the reader is on.
  static void SkipArrayToEnd(IJSValueReader& reader);

  // A string argument: its text; a boolean "true" or "false"; a number its
  // shortest decimal text; null, an object or an array the empty string.
  static void ReadValue(IJSValueReader& reader, Windows::Foundation::String& value);

  // Reads only when the reader holds an array: one item per argument, by
  // position. From the first missing item on, the arguments keep their
  // values (null for a fresh string); items past the last one are skipped.
  template <class... Args>
  static void ReadArgs(IJSValueReader& reader, Args&... args) {
    if (reader.ValueType() != JSValueType::Array) return;
    bool more = true;
    ((more = more && reader.GetNextArrayItem(), more ? ReadValue(reader, args) : void()), ...);
    if (more) SkipArrayToEnd(reader);
  }
};

}  // namespace Microsoft::ReactNative::Managed
