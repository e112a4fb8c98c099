/*
 * Parses XML text into a tree of elements by recursive descent. Parse wraps the text in a Reader,
 * whose one cursor, pos_, moves forward through it: Document handles what surrounds the root, and
 * ReadElement reads a start tag, its attributes and then its children by calling itself. Names and
 * values are copied into strings, so the tree does not depend on the input's lifetime. Errors
 * leave through Fail, which throws.
 */
#include "platform/xaml/XmlElement.h"

#include <cstdint>

#include "platform/foundation/HResultError.h"

namespace StandIn::Xml {
namespace {

constexpr std::int32_t kXamlParseFailed = static_cast<std::int32_t>(0x802B000A);

[[noreturn]] void Fail(std::string_view what) {
  throw Windows::Foundation::HResultError(kXamlParseFailed,
                                          u"Markup is not well formed: " + Windows::Foundation::ToUtf16(what));
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Element Document() {
    SkipMisc();
    if (!At("<")) Fail("no root element");
    Element root = ReadElement();
    SkipMisc();
    if (pos_ != text_.size()) Fail("text after the root element");
    return root;
  }

 private:
  // substr shortens at the end of the text, so a remainder that is too short compares unequal.
  // pos_ must not exceed the text's size, or substr throws.
  bool At(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
  bool IsSpace(char c) const { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  void SkipSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  }
  void SkipPast(std::string_view end) {
    std::size_t found = text_.find(end, pos_);
    if (found == std::string_view::npos) Fail("unterminated markup");
    pos_ = found + end.size();
  }
  // Whitespace, comments and processing instructions between elements.
  void SkipMisc() {
    // Loops because comments and instructions can follow one another with whitespace between them.
    for (;;) {
      SkipSpace();
      if (At("<!--")) {
        SkipPast("-->");
      } else if (At("<?")) {
        SkipPast("?>");
      } else {
        return;
      }
    }
  }
  // Stops at a delimiter without consuming it. A colon is not one, so "x:Name" comes back whole.
  std::string ReadName() {
    std::size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_]) && text_[pos_] != '=' && text_[pos_] != '>' &&
           text_[pos_] != '/' && text_[pos_] != '<')
      ++pos_;
    if (pos_ == start) Fail("a name is missing");
    return std::string(text_.substr(start, pos_ - start));
  }
  // Replaces the five named entities; a numeric one such as "&#65;" fails as unknown.
  std::string Unescape(std::string_view raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      std::size_t end = raw.find(';', i);
      if (end == std::string_view::npos) Fail("unterminated entity");
      std::string_view entity = raw.substr(i + 1, end - i - 1);
      if (entity == "amp") out += '&';
      else if (entity == "lt") out += '<';
      else if (entity == "gt") out += '>';
      else if (entity == "quot") out += '"';
      else if (entity == "apos") out += '\'';
      else Fail("unknown entity");
      // Lands on the semicolon, which the loop's increment then passes: in "a&lt;b" the entity
      // starts at 1, i becomes 4, and the next character read is the b at 5.
      i = end;
    }
    return out;
  }
  Element ReadElement() {
    // Callers have already seen the '<' at pos_, so it is skipped unchecked.
    ++pos_;  // '<'
    Element element;
    element.name = ReadName();
    for (;;) {
      SkipSpace();
      if (pos_ >= text_.size()) Fail("unterminated element");
      if (At("/>")) {
        pos_ += 2;
        return element;
      }
      if (At(">")) {
        ++pos_;
        break;
      }
      Attribute attribute;
      attribute.name = ReadName();
      SkipSpace();
      if (!At("=")) Fail("an attribute has no value");
      ++pos_;
      SkipSpace();
      if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) Fail("an attribute value is not quoted");
      char quote = text_[pos_++];
      // The value ends at the same kind of quote that opened it, so the other kind may stand
      // inside.
      std::size_t end = text_.find(quote, pos_);
      if (end == std::string_view::npos) Fail("unterminated attribute value");
      attribute.value = Unescape(text_.substr(pos_, end - pos_));
      pos_ = end + 1;
      element.attributes.push_back(std::move(attribute));
    }
    for (;;) {
      // Text before the next tag is passed over unread, so an unknown entity there raises no
      // error.
      std::size_t next = text_.find('<', pos_);
      if (next == std::string_view::npos) Fail("unterminated element");
      pos_ = next;
      if (At("<!--") || At("<?")) {
        SkipMisc();
      } else if (At("</")) {
        pos_ += 2;
        // The recursive calls have consumed the children's end tags, so this one must name the
        // current element.
        if (ReadName() != element.name) Fail("mismatched end tag");
        SkipSpace();
        if (!At(">")) Fail("unterminated end tag");
        ++pos_;
        return element;
      } else {
        element.children.push_back(ReadElement());
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

// The pointer refers into this element and holds only while its attributes stay unchanged. Of
// duplicate attributes the first is found; null means there is none.
std::string const* Element::Find(std::string_view attribute) const {
  for (Attribute const& a : attributes)
    if (a.name == attribute) return &a.value;
  return nullptr;
}

Element Parse(std::string_view text) { return Reader(text).Document(); }

}  // namespace StandIn::Xml
