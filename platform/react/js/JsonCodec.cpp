/*
 * Turns JSValue trees into ASCII JSON text and back. Writing recurses over the value and appends
 * to a single string. Reading is a recursive descent in which the Parser's methods share one
 * position, each leaving it just past what it consumed, and report errors by throwing through
 * Fail. Document demands a complete value, while LeadingMembers keeps the members read before an
 * error; either one starts at the beginning of the text, so each call gets a fresh Parser.
 */
#include "platform/react/js/JsonCodec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/foundation/String.h"

namespace Microsoft::ReactNative {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void WriteString(std::string& out, std::u16string_view text) {
  out += '"';
  for (char16_t unit : text) {
    switch (unit) {
      case u'"': out += "\\\""; break;
      case u'\\': out += "\\\\"; break;
      case u'\b': out += "\\b"; break;
      case u'\f': out += "\\f"; break;
      case u'\n': out += "\\n"; break;
      case u'\r': out += "\\r"; break;
      case u'\t': out += "\\t"; break;
      default:
        // Printable ASCII passes unchanged; 0x7F is left out of the range and is escaped like the
        // other control characters.
        if (unit >= 0x20 && unit < 0x7F) {
          out += static_cast<char>(unit);
        } else {
          out += "\\u";
          for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
        }
    }
  }
  out += '"';
}

void WriteDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  // The shortest form that reads back to the same double takes at most 24 characters, so the
  // buffer cannot run out and ec needs no check.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  out += text;
  // Shortest form of 2.0 is "2", which would read back as an integer.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void Write(std::string& out, JSValue const& value) {
  switch (value.Type()) {
    case JSValueType::Null: out += "null"; break;
    case JSValueType::Boolean: out += value.AsBoolean() ? "true" : "false"; break;
    case JSValueType::Int64: out += std::to_string(value.AsInt64()); break;
    case JSValueType::Double: WriteDouble(out, value.AsDouble()); break;
    case JSValueType::String: WriteString(out, value.AsString()); break;
    case JSValueType::Array: {
      out += '[';
      bool first = true;
      for (JSValue const& item : value.AsArray()) {
        // exchange answers true only for the first item, so a comma goes before every later one
        // and none trails.
        if (!std::exchange(first, false)) out += ',';
        Write(out, item);
      }
      out += ']';
      break;
    }
    case JSValueType::Object: {
      out += '{';
      bool first = true;
      for (auto const& [name, item] : value.AsObject()) {
        if (!std::exchange(first, false)) out += ',';
        WriteString(out, name);
        out += ':';
        Write(out, item);
      }
      out += '}';
      break;
    }
  }
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  JSValue Document() {
    JSValue value = Value(0);
    SkipSpace();
    // Spaces after the value are fine, but "1 2" fails here at offset 2.
    if (pos_ != text_.size()) Fail("unexpected text after the value");
    return value;
  }

  JSValue::ObjectType LeadingMembers() {
    JSValue::ObjectType object;
    try {
      // Text that begins with something else and an empty object both answer an empty list.
      if (!Consume('{') || Consume('}')) return object;
      do {
        std::u16string name = Name();
        Expect(':');
        // Depth 1 is what Object would give a member of an outermost object, so the nesting limit
        // is the same on both paths.
        JSValue value = Value(1);
        // Added only once its value has been read whole: {"a":1,"b":[2,} yields just a.
        object.emplace_back(std::move(name), std::move(value));
      } while (Consume(','));
    } catch (JsonError const&) {
      // What was read up to here is the answer.
    }
    return object;
  }

 private:
  // Deep enough for any message; bounded so that hostile nesting cannot
  // exhaust the stack.
  static constexpr int kMaxDepth = 256;

  // The message quotes pos_, so callers leave it at the offending place before failing.
  [[noreturn]] void Fail(std::string_view what) const {
    throw JsonError("invalid JSON at offset " + std::to_string(pos_) + ": " + std::string(what));
  }

  void SkipSpace() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }

  // Skips white space even when `c` is not there, so pos_ may move although the answer is false.
  bool Consume(char c) {
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  void Expect(char c) {
    if (!Consume(c)) Fail(std::string("expected '") + c + "'");
  }

  void Literal(std::string_view word) {
    // substr shortens itself at the end of the text, so a cut-off word such as "tru" simply
    // compares unequal. Letters after the word are left for the caller, which finds no comma,
    // bracket or end there.
    if (text_.substr(pos_, word.size()) != word) Fail("unknown literal");
    pos_ += word.size();
  }

  JSValue Value(int depth) {
    // The outermost value has depth 0, so a 257th nested bracket still passes and a 258th fails.
    if (depth > kMaxDepth) Fail("nested too deeply");
    SkipSpace();
    if (pos_ >= text_.size()) Fail("unexpected end");
    switch (text_[pos_]) {
      case '{': return Object(depth);
      case '[': return Array(depth);
      case '"': return JSValue(String());
      case 't': Literal("true"); return JSValue(true);
      case 'f': Literal("false"); return JSValue(false);
      case 'n': Literal("null"); return JSValue();
      // Anything that cannot begin a value also lands here, and Number refuses it for lack of
      // digits.
      default: return Number();
    }
  }

  JSValue Object(int depth) {
    // Steps over the brace that Value has already seen.
    ++pos_;
    JSValue::ObjectType object;
    if (Consume('}')) return JSValue(std::move(object));
    // A comma must be followed by another name, so {"a":1,} is refused. Members are appended
    // without looking for an earlier one of the same name.
    do {
      std::u16string name = Name();
      Expect(':');
      object.emplace_back(std::move(name), Value(depth + 1));
    } while (Consume(','));
    Expect('}');
    return JSValue(std::move(object));
  }

  JSValue Array(int depth) {
    ++pos_;
    JSValue::ArrayType array;
    if (Consume(']')) return JSValue(std::move(array));
    do {
      // After a comma a value is required, so in [1,] the bracket reaches Number and fails.
      array.push_back(Value(depth + 1));
    } while (Consume(','));
    Expect(']');
    return JSValue(std::move(array));
  }

  std::u16string Name() {
    SkipSpace();
    if (pos_ >= text_.size() || text_[pos_] != '"') Fail("expected a property name");
    return String();
  }

  char16_t HexUnit() {
    if (pos_ + 4 > text_.size()) Fail("short \\u escape");
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, value, 16);
    // from_chars stops at the first character that is no hex digit, so all four must have been
    // consumed: "12g4" ends after two and is refused.
    if (ec != std::errc() || end != text_.data() + pos_ + 4) Fail("bad \\u escape");
    pos_ += 4;
    return static_cast<char16_t>(value);
  }

  // Copies unescaped text in runs and decodes escapes one by one: for a\nb it flushes "a", adds
  // the line end, then flushes "b". Bytes of a multi-byte UTF-8 character never equal a quote or
  // backslash, so no run is cut inside one.
  std::u16string String() {
    ++pos_;
    std::u16string out;
    std::size_t raw = pos_;  // start of the current run of unescaped bytes
    auto flush = [&] { out += Windows::Foundation::ToUtf16(text_.substr(raw, pos_ - raw)); };
    while (true) {
      if (pos_ >= text_.size()) Fail("unterminated string");
      char c = text_[pos_];
      if (c == '"') {
        flush();
        ++pos_;
        return out;
      }
      // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
      // as control characters.
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character in string");
      if (c != '\\') {
        ++pos_;
        continue;
      }
      flush();
      if (++pos_ >= text_.size()) Fail("unterminated escape");
      switch (text_[pos_++]) {
        case '"': out += u'"'; break;
        case '\\': out += u'\\'; break;
        case '/': out += u'/'; break;
        case 'b': out += u'\b'; break;
        case 'f': out += u'\f'; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case 'u': out += HexUnit(); break;
        // Steps back so that the reported offset is that of the unknown letter.
        default: --pos_; Fail("unknown escape");
      }
      // The next run starts after the escape; otherwise its source text would be copied as well.
      raw = pos_;
    }
  }

  // Checks the JSON grammar by hand before converting, because from_chars alone would accept forms
  // that JSON forbids, such as 01 or 1. with no digit after the point.
  JSValue Number() {
    std::size_t start = pos_;
    auto digits = [&] {
      std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ - from;
    };
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    std::size_t intStart = pos_;
    std::size_t intDigits = digits();
    if (intDigits == 0) Fail("unexpected character");
    // Counted after the sign, so 0 and -0 pass while 01 and -01 fail.
    if (intDigits > 1 && text_[intStart] == '0') Fail("leading zero");
    bool integral = true;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      if (digits() == 0) Fail("digits expected after '.'");
      integral = false;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      if (digits() == 0) Fail("digits expected in exponent");
      integral = false;
    }
    char const* first = text_.data() + start;
    char const* last = text_.data() + pos_;
    if (integral) {
      std::int64_t value = 0;
      auto [end, ec] = std::from_chars(first, last, value);
      // An integer that does not fit falls through to the double conversion: 9223372036854775807
      // stays an Int64, 9223372036854775808 becomes a Double.
      if (ec == std::errc() && end == last) return JSValue(value);
    }
    double value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // Beyond a double's range: strtod gives what JavaScript gives, an
    // infinity or a zero of the right sign (the program keeps the C locale).
    if (ec == std::errc::result_out_of_range) return JSValue(std::strtod(std::string(first, last).c_str(), nullptr));
    if (ec != std::errc() || end != last) Fail("bad number");
    return JSValue(value);
  }

  // Only a view: the caller's text must outlive the parser.
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string ToJson(JSValue const& value) {
  std::string out;
  Write(out, value);
  return out;
}

JSValue ParseJson(std::string_view text) { return Parser(text).Document(); }

JSValue::ObjectType ParseLeadingMembers(std::string_view text) { return Parser(text).LeadingMembers(); }

}  // namespace Microsoft::ReactNative
