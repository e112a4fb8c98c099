/*
 * Reads a value as text or drops it, whatever its type. Skipping recurses because the tree reader
 * reaches a container's next sibling only after the container has been read to its end.
 */
#include "platform/react/JSValueReader.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Microsoft::ReactNative::Managed {

using Windows::Foundation::String;

namespace {

String DecimalText(double value) {
  // Handled apart because to_chars would spell these values "nan" and "inf".
  if (std::isnan(value)) return String(u"NaN");
  if (std::isinf(value)) return String(value > 0 ? u"Infinity" : u"-Infinity");
  char text[32];
  // to_chars writes no terminating zero, so the length comes from the returned end pointer.
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return String::FromUtf8(std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace

void JSValueReader::SkipValue(IJSValueReader& reader) {
  switch (reader.ValueType()) {
    case JSValueType::Object: {
      String name;
      while (reader.GetNextObjectProperty(name)) SkipValue(reader);
      break;
    }
    case JSValueType::Array: SkipArrayToEnd(reader); break;
    default: break;
  }
}

void JSValueReader::SkipArrayToEnd(IJSValueReader& reader) {
  while (reader.GetNextArrayItem()) SkipValue(reader);
}

void JSValueReader::ReadValue(IJSValueReader& reader, String& value) {
  switch (reader.ValueType()) {
    case JSValueType::String: value = reader.GetString(); break;
    case JSValueType::Boolean: value = String(reader.GetBoolean() ? u"true" : u"false"); break;
    case JSValueType::Int64: value = String::FromUtf8(std::to_string(reader.GetInt64())); break;
    case JSValueType::Double: value = DecimalText(reader.GetDouble()); break;
    case JSValueType::Null:
    case JSValueType::Object:
    case JSValueType::Array:
      // Without this, the next GetNextArrayItem in ReadArgs could enter this container: for
      // [[1,2],"a"] the second argument would read 1 instead of "a".
      SkipValue(reader);
      value = String(u"");
      break;
  }
}

}  // namespace Microsoft::ReactNative::Managed
