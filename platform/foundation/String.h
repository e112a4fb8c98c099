#pragma once
// The platform's string: UTF-16 code units, kept exactly as given (lone
// surrogates included). Unlike the platform's native handle it can also be
// null, which is how a missing JavaScript argument reaches a module: a null
// string is not the empty string.

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace Windows::Foundation {

class String {
 public:
  String() noexcept = default;  // null
  String(std::u16string text) : text_(std::move(text)), null_(false) {}
  String(std::u16string_view text) : text_(text), null_(false) {}
  String(const char16_t* text) : text_(text), null_(false) {}

  static String FromUtf8(std::string_view utf8);

  bool IsNull() const noexcept { return null_; }
  bool IsEmpty() const noexcept { return text_.empty(); }
  // A null string reads as the empty text: that is what the platform sees.
  std::u16string_view View() const noexcept { return text_; }
  std::size_t Size() const noexcept { return text_.size(); }
  std::string ToUtf8() const;

  friend bool operator==(String const& a, String const& b) noexcept { return a.null_ == b.null_ && a.text_ == b.text_; }

 private:
  std::u16string text_;
  bool null_ = true;
};

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Decodes UTF-8; what is ill-formed (an overlong form, an encoded surrogate,
// a value above U+10FFFF, a stray or missing continuation byte) becomes
// U+FFFD, one for each maximal ill-formed subpart.
std::u16string ToUtf16(std::string_view utf8);

}  // namespace Windows::Foundation
