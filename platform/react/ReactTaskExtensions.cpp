/*
 * Turns an exception into the argument list of a rejected promise, an array around one object with
 * four properties.
 */
#include "platform/react/ReactTaskExtensions.h"

#include <string>

namespace Microsoft::ReactNative::Managed {

using Windows::Foundation::HResultError;

void ReactTaskExtensions::WriteReject(IJSValueWriter& writer, std::exception_ptr error) {
  // Converting first gives every kind of exception one source for code, message and stack.
  HResultError failure = HResultError::From(std::move(error));
  std::u16string code = failure.Code() != 0 ? Windows::Foundation::ToUtf16(std::to_string(failure.Code()))
                                            : std::u16string(u"EUNSPECIFIED");
  writer.WriteArrayBegin();
  writer.WriteObjectBegin();
  writer.WritePropertyName(u"code");
  writer.WriteString(code);
  writer.WritePropertyName(u"message");
  // The view points into failure, which must therefore stay alive until the string is written.
  writer.WriteString(failure.Message().IsEmpty() ? u"Error not specified." : failure.Message().View());
  writer.WritePropertyName(u"userInfo");
  writer.WriteNull();
  writer.WritePropertyName(u"nativeStackWindows");
  writer.WriteString(Windows::Foundation::ToUtf16(failure.StackTrace()));
  writer.WriteObjectEnd();
  writer.WriteArrayEnd();
}

}  // namespace Microsoft::ReactNative::Managed
