/*
 * Builds the text from the fields' numeric values, so the byte order they were read in no longer
 * matters here.
 */
#include "platform/storage/Guid.h"

#include <string>

namespace Windows::Storage::Streams {
namespace {

void AppendHex(std::u16string& text, std::uint32_t value, int digits) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  // For 0xAB with 4 digits the shifts are 12, 8, 4 and 0, giving "00ab": leading zeros stay.
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
}

}  // namespace

Windows::Foundation::String Guid::ToString() const {
  std::u16string text;
  text.reserve(36);
  AppendHex(text, Data1, 8);
  text += u'-';
  AppendHex(text, Data2, 4);
  text += u'-';
  AppendHex(text, Data3, 4);
  text += u'-';
  for (std::size_t i = 0; i < Data4.size(); ++i) {
    if (i == 2) text += u'-';
    AppendHex(text, Data4[i], 2);
  }
  return text;
}

}  // namespace Windows::Storage::Streams
