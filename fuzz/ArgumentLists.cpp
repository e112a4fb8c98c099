#include "fuzz/ArgumentLists.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/credentials/PasswordCredential.h"
#include "platform/datatransfer/ClipboardService.h"
#include "platform/profile/SystemIdentificationService.h"
#include "platform/standin/Trace.h"
#include "platform/vpn/VpnService.h"
#include "tests/reliability/StandIns.h"

namespace fuzzing {

using Microsoft::ReactNative::JSValue;
using Microsoft::ReactNative::JSValueType;
using Windows::Foundation::String;

namespace {

// A container at this depth stays empty, which bounds the recursion however long the input is.
constexpr int kMaxDepth = 6;
constexpr std::size_t kMaxItems = 8;
constexpr std::size_t kMaxText = 32;

// The input, read front to back; past its end every byte reads 0.
class Bytes {
 public:
  Bytes(std::uint8_t const* data, std::size_t size) : data_(data), size_(size) {}
  // Zeros past the end let a short input still finish its tree, because a zero selector in Value
  // gives null.
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint64_t Next64() {
    std::uint64_t value = 0;
    // The first byte is the lowest: 01 02 followed by zeros gives 513. Each byte is widened before
    // the shift, as shifting an int by 32 or more is undefined.
    for (int i = 0; i < 8; ++i) value |= std::uint64_t{Next()} << (8 * i);
    return value;
  }

 private:
  std::uint8_t const* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Any UTF-16 code units, lone surrogates included.
std::u16string Text(Bytes& bytes) {
  // The remainder by 33 gives 0 to 32 units, so a length byte of 40 gives 7.
  std::u16string text(bytes.Next() % (kMaxText + 1), u'\0');
  for (char16_t& unit : text) unit = static_cast<char16_t>(bytes.Next() | bytes.Next() << 8);
  return text;
}

// The first byte picks the kind by its remainder by 7, and 0 gives null. The bytes 02 02 04 01
// make an array of two: 04 01 is true, and the second item, read past the end, is null.
JSValue Value(Bytes& bytes, int depth) {
  switch (bytes.Next() % 7) {
    case 1: {
      JSValue::ObjectType object;
      std::size_t const count = depth < kMaxDepth ? bytes.Next() % (kMaxItems + 1) : 0;
      for (std::size_t i = 0; i < count; ++i) {
        // The name is drawn in a statement of its own, since the order in which call arguments are
        // evaluated is not fixed and the same bytes must give the same tree.
        std::u16string name = Text(bytes);
        object.emplace_back(std::move(name), Value(bytes, depth + 1));
      }
      return JSValue(std::move(object));
    }
    case 2: {
      JSValue::ArrayType array;
      std::size_t const count = depth < kMaxDepth ? bytes.Next() % (kMaxItems + 1) : 0;
      for (std::size_t i = 0; i < count; ++i) array.push_back(Value(bytes, depth + 1));
      return JSValue(std::move(array));
    }
    case 3: return JSValue(Text(bytes));
    case 4: return JSValue((bytes.Next() & 1) != 0);
    case 5: return JSValue(static_cast<std::int64_t>(bytes.Next64()));
    case 6: {
      std::uint64_t const bits = bytes.Next64();
      double value;
      // Copying the bits, where a cast would convert the number, lets NaN, the infinities and
      // negative zero occur.
      std::memcpy(&value, &bits, sizeof value);
      return JSValue(value);
    }
    default: return JSValue();
  }
}

// Mostly an array, as JavaScript passes it; sometimes any other value.
JSValue ArgumentList(Bytes& bytes) {
  if (bytes.Next() % 8 == 0) return Value(bytes, 0);
  // Zero to five items, so lists both shorter and longer than the three arguments checked for
  // "connect". Items start at depth 1 because the list itself is the outermost container.
  JSValue::ArrayType items(bytes.Next() % 6);
  for (JSValue& item : items) item = Value(bytes, 1);
  return JSValue(std::move(items));
}

// The string argument at `position`, by the rule: missing is null; a string
// its text; a boolean "true" or "false"; an integer its decimal digits; null,
// an object or an array the empty text. Doubles are checked apart.
std::optional<String> Expected(JSValue const& arguments, std::size_t position) {
  // A list that is not an array has no positions, so every argument counts as missing.
  if (arguments.Type() != JSValueType::Array || position >= arguments.AsArray().size()) return String();
  JSValue const& item = arguments.AsArray()[position];
  switch (item.Type()) {
    case JSValueType::String: return String(item.AsString());
    case JSValueType::Boolean: return String(item.AsBoolean() ? u"true" : u"false");
    case JSValueType::Int64: return String::FromUtf8(std::to_string(item.AsInt64()));
    // No value here means a double is present, not that the argument is missing. Callers rely on
    // this to index the array and read the double without checking again.
    case JSValueType::Double: return std::nullopt;
    default: return String(u"");
  }
}

// A double's text: one that reads back as the very same number.
bool IsTextOf(String const& text, double value) {
  std::string const digits = text.ToUtf8();
  // NaN equals nothing, itself included, so the comparison at the end could never accept it.
  if (std::isnan(value)) return digits == "NaN";
  if (std::isinf(value)) return digits == (value > 0 ? "Infinity" : "-Infinity");
  double back = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), back);
  // The parse must use the whole text, so "1.5x" fails although 1.5 was read. The signs are
  // compared apart because 0.0 == -0.0, which would let "0" pass for negative zero.
  return error == std::errc() && end == digits.data() + digits.size() && back == value &&
         std::signbit(back) == std::signbit(value);
}

// One pass over an argument list, which it holds by reference and which must outlive it.
// Transcript is to be called once per object: it appends to the transcript and the answers, and
// Failure and Answers have nothing to tell before it.
class Run {
 public:
  explicit Run(JSValue const& arguments) : arguments_(arguments) {}

  // Every delegate of both modules, each with the same argument list; answers
  // a transcript of what reached the platform and JavaScript.
  std::string Transcript() {
    // The reset comes before the modules are made and called. An AddProfile left in the log by the
    // first pass would make the second count two.
    reliability::ResetStandIns();
    Windows::System::Profile::SystemIdentificationService::Instance().SetMachineId("0123456789abcdef0123456789abcdef");
    auto vpn = reliability::MakeVpnModule();
    auto utils = reliability::MakeUtilsModule();
    for (char16_t const* method : {u"connect", u"disconnect", u"remove", u"getStatus"}) Call(*vpn, method);
    // This looks at the log after all four VPN calls, so the one AddProfile it demands is the
    // total for them all.
    CheckConnectArguments();
    for (char16_t const* method : {u"getPing", u"getDeviceID", u"getDeviceName", u"setClipboardString"})
      Call(*utils, method);
    CheckClipboardText();
    for (auto const& line : StandIn::Trace::Lines()) transcript_ << line << '\n';
    return transcript_.str();
  }

  std::string const& Failure() const { return failure_; }
  std::vector<JSValue> const& Answers() const { return answers_; }

 private:
  void Fail(std::string what) {
    // The first failure is kept, as later ones may only follow from it.
    if (failure_.empty()) failure_ = std::move(what);
  }

  void Call(reliability::Module& module, char16_t const* method) {
    std::string const name = Windows::Foundation::ToUtf8(method);
    auto promise = module.builder.Call(method, arguments_);
    // Every platform call answers at once here, so every promise has settled
    // before its delegate returns.
    if (!promise->IsSettled()) return Fail("\"" + name + "\" did not settle before its delegate returned");
    // The order of the checks matters: the value is read only once the promise is known to be
    // settled, once, and resolved.
    if (promise->Settlements() != 1)
      return Fail("\"" + name + "\" settled " + std::to_string(promise->Settlements()) + " times");
    if (!promise->IsResolved()) return Fail("\"" + name + "\" was rejected");
    JSValue const value = promise->Value();
    JSValueType const expected = name == "getStatus"                                ? JSValueType::Object
                                 : name == "getPing"                                ? JSValueType::Int64
                                 : name == "getDeviceID" || name == "getDeviceName" ? JSValueType::String
                                                                                    : JSValueType::Boolean;
    if (value.Type() != expected) return Fail("\"" + name + "\" resolved with a value of another kind");
    if (name == "getPing" && value.AsInt64() != 1000) Fail("\"getPing\" resolved with another figure");
    // The other boolean methods may resolve false. Neither of these two value checks returns, so
    // the answer is still recorded for comparing the passes.
    if (name == "setClipboardString" && !value.AsBoolean()) Fail("\"setClipboardString\" resolved false");
    transcript_ << name << " settled\n";
    answers_.push_back(value);
  }

  // The server address, user name and password that the platform received.
  void CheckConnectArguments() {
    auto& service = Windows::Networking::Vpn::VpnService::Instance();
    auto adds = service.Log().Calls(Windows::Networking::Vpn::VpnCallKind::AddProfile);
    auto credential = service.LastCredential();
    // These conditions also guard the reads below of the first profile, its first server and the
    // credential.
    if (adds.size() != 1 || adds[0].profile.servers.size() != 1 || !credential)
      return Fail("\"connect\" did not submit one profile with one server and connect it");
    // The order matches argument positions 0, 1 and 2.
    String const received[] = {adds[0].profile.servers[0], credential->UserName(), credential->Password()};
    std::string const lines[] = {"StringList.Append(", "PasswordCredential.UserName = "};
    auto const trace = StandIn::Trace::Lines();
    for (std::size_t position = 0; position < 3; ++position) {
      std::optional<String> const expected = Expected(arguments_, position);
      std::string const where = "\"connect\" argument " + std::to_string(position);
      if (!expected) {
        double const number = arguments_.AsArray()[position].AsDouble();
        if (!IsTextOf(received[position], number)) Fail(where + ": a number turned into other text");
        continue;
      }
      // The platform keeps a null as the empty text; the module handed it on null.
      if (received[position].View() != expected->View()) Fail(where + " reached the platform changed");
      // Only the server and the user name have a trace prefix, so the bound also keeps the index
      // into lines valid. The password is checked by its received value alone.
      if (position < 2) {
        std::string const line = lines[position] + StandIn::Quote(*expected) + (position == 0 ? ")" : "");
        if (std::find(trace.begin(), trace.end(), line) == trace.end()) Fail(where + " was not handed on as read");
      }
    }
  }

  void CheckClipboardText() {
    std::optional<String> const expected = Expected(arguments_, 0);
    String const text = Windows::ApplicationModel::DataTransfer::ClipboardService::Instance().Text();
    if (!expected) {
      if (!IsTextOf(text, arguments_.AsArray()[0].AsDouble()))
        Fail("\"setClipboardString\": a number turned into other text");
    } else if (text.View() != expected->View()) {
      Fail("\"setClipboardString\" put other text on the clipboard");
    }
  }

  JSValue const& arguments_;
  std::ostringstream transcript_;
  std::vector<JSValue> answers_;
  std::string failure_;
};

}  // namespace

std::string RunArgumentLists(std::uint8_t const* data, std::size_t size) {
  Bytes bytes(data, size);
  JSValue const arguments = ArgumentList(bytes);
  Run first(arguments), second(arguments);
  std::string const once = first.Transcript();
  if (!first.Failure().empty()) return first.Failure();
  // The left side must run first, since it fills the second pass's answers; || guarantees that
  // order.
  if (second.Transcript() != once || second.Answers() != first.Answers())
    return "the same argument list was handled differently the second time";
  return second.Failure();
}

}  // namespace fuzzing
