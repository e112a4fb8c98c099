#pragma once
// The managed support layer's result writing: WriteValue for each result
// type, records as objects of their fields in declaration order, and
// WriteArgs for the one-element argument list that settles a promise.
//
// A record makes its fields known through an ADL function
// `ReactFields(T const*)` that answers a tuple of JSField entries.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/foundation/String.h"
#include "platform/react/IJSValueWriter.h"

namespace Microsoft::ReactNative::Managed {

template <class Record, class Type>
struct JSField {
  std::u16string_view name;
  Type Record::*member;
};

template <class T>
concept JSRecord = requires(T const* record) {
  ReactFields(record);
};

struct JSValueWriter {
  static void WriteValue(IJSValueWriter& writer, bool value) { writer.WriteBoolean(value); }
  static void WriteValue(IJSValueWriter& writer, std::int32_t value) { writer.WriteInt64(value); }
  static void WriteValue(IJSValueWriter& writer, std::int64_t value) { writer.WriteInt64(value); }
  static void WriteValue(IJSValueWriter& writer, double value) { writer.WriteDouble(value); }
  static void WriteValue(IJSValueWriter& writer, Windows::Foundation::String const& value) {
    if (value.IsNull()) writer.WriteNull();
    else writer.WriteString(value.View());
  }

  template <JSRecord T>
  static void WriteValue(IJSValueWriter& writer, T const& record) {
    writer.WriteObjectBegin();
    std::apply(
        [&](auto const&... field) {
          ((writer.WritePropertyName(field.name), WriteValue(writer, record.*(field.member))), ...);
        },
        ReactFields(static_cast<T const*>(nullptr)));
    writer.WriteObjectEnd();
  }

  template <class T>
  static void WriteArgs(IJSValueWriter& writer, T const& value) {
    writer.WriteArrayBegin();
    WriteValue(writer, value);
    writer.WriteArrayEnd();
  }
};

}  // namespace Microsoft::ReactNative::Managed
