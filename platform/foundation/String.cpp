#include "platform/foundation/String.h"

namespace Windows::Foundation {

String String::FromUtf8(std::string_view utf8) { return String(ToUtf16(utf8)); }

// Qualified because the member's name hides the free function.
std::string String::ToUtf8() const { return Windows::Foundation::ToUtf8(text_); }

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
      // extra increment skips the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

// The well-formed UTF-8 sequences, by their lead byte: how many bytes follow
// it, and the range the first of them must fall in (the others are 80..BF).
// The narrowed ranges are what excludes overlong forms (E0, F0), encoded
// surrogates (ED) and values above U+10FFFF (F4).
struct Lead {
  std::size_t following;
  unsigned char low, high;
};

constexpr Lead LeadOf(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};
  if (b == 0xED) return {2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
  if (b == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};  // not a lead byte (a continuation byte, C0, C1, F5..FF)
}

}  // namespace

// Ill-formed input becomes one U+FFFD per maximal subpart, as the Unicode
// standard recommends: a lead byte and the continuation bytes that could still
// have completed it. An encoded surrogate (ED A0 80) is ill-formed like any
// other, three U+FFFD, so that text read from UTF-8 never holds a surrogate
// that its bytes did not pair.
std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  std::size_t i = 0;
  while (i < utf8.size()) {
    unsigned char const b = byte(i++);
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      continue;
    }
    Lead const lead = LeadOf(b);
    char32_t c = b & (0x3F >> lead.following);
    std::size_t taken = 0;
    for (; taken < lead.following && i < utf8.size(); ++taken, ++i) {
      unsigned char const next = byte(i);
      if (taken == 0 ? next < lead.low || next > lead.high : (next & 0xC0) != 0x80) break;
      c = (c << 6) | (next & 0x3F);
    }
    if (lead.following == 0 || taken < lead.following) {
      out += u'\uFFFD';
    } else if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace Windows::Foundation
