/*
 * Runs one byte buffer through the JSON codec and the host's message handling, and returns a text
 * for the first broken rule it meets. The buffer is cut at newlines. The bytes after a line's
 * first one go through CheckRoundTrip, then are pasted into a message whose kind the first byte
 * picks from kTargets. EngineMessages passes calls to one of two module objects and appends its
 * answers to `sent`, while `calls` remembers which ids were used. CheckSettlements compares the
 * two after the last message, so state left by earlier lines can affect later ones within a run.
 */
#include "fuzz/MessageLines.h"

#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "platform/foundation/HResultError.h"
#include "platform/profile/SystemIdentificationService.h"
#include "platform/react/js/EngineMessages.h"
#include "platform/react/js/JsonCodec.h"
#include "tests/reliability/StandIns.h"

namespace fuzzing {

using Microsoft::ReactNative::JsonError;
using Microsoft::ReactNative::JSReport;
using Microsoft::ReactNative::JSSettlement;
using Microsoft::ReactNative::JSValue;
using Microsoft::ReactNative::JSValueType;
using Microsoft::ReactNative::ParseJson;
using Microsoft::ReactNative::ToJson;

namespace {

// Enough lines for calls to meet each other's state, few enough to stay fast.
constexpr std::size_t kMaxLines = 64;

// What a line's first byte selects: a method of a module with the rest of
// the line as its arguments, or as the reason the engine could not encode
// them; a name the host does not have; a message that is not a call.
struct Target {
  char const* module;  // of a call; of any other message, its type
  char const* method;  // nullptr: not a call
  // The JSON key that the rest of the line is placed under. Entries that leave it out get
  // "arguments", and only calls with that key may resolve.
  char const* rest = "arguments";
};
// The position in this table decides which first bytes reach an entry, so inserting or reordering
// entries gives saved inputs another meaning.
constexpr Target kTargets[] = {
    {"RNIpSecVpn", "connect"},
    {"RNIpSecVpn", "disconnect"},
    {"RNIpSecVpn", "remove"},
    {"RNIpSecVpn", "getStatus"},
    {"NativeUtils", "getPing"},
    {"NativeUtils", "getDeviceID"},
    {"NativeUtils", "getDeviceName"},
    {"NativeUtils", "setClipboardString"},
    {"NativeUtils", "noSuchMethod"},
    {"NoSuchModule", "getStatus"},
    {"RNIpSecVpn", "connect", "unreadable"},
    {"finished", nullptr, "value"},
    {"error", nullptr, "message"},
    {"loaded", nullptr, "message"},
};

// Accepts 0x20 through 0x7E, so a raw newline, a tab or a byte from 0x80 up fails, and an empty
// text passes.
bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  return true;
}

// JSON holds no infinity: the codec writes one as null, as JavaScript does.
bool IsFinite(JSValue const& value) {
  // One infinity or NaN at any depth makes the whole value count as not finite, because arrays and
  // objects pass on the first failure among their items.
  switch (value.Type()) {
    case JSValueType::Double: return std::isfinite(value.AsDouble());
    case JSValueType::Array:
      for (JSValue const& item : value.AsArray())
        if (!IsFinite(item)) return false;
      return true;
    case JSValueType::Object:
      for (auto const& [name, item] : value.AsObject())
        if (!IsFinite(item)) return false;
      return true;
    default: return true;
  }
}

std::string CheckRoundTrip(std::string_view text) {
  JSValue value;
  try {
    value = ParseJson(text);
  } catch (JsonError const&) {
    // Text that is not JSON is an ordinary input, not a finding.
    return {};
  }
  std::string const written = ToJson(value);
  if (!IsAscii(written)) return "the codec wrote text that is not printable ASCII: " + written;
  // Parsed outside the try block: the codec must be able to read its own output, and a JsonError
  // here is not taken for bad input.
  JSValue const back = ParseJson(written);
  // A value that is not finite skips only this comparison. The text comparison below still holds
  // for it, since a null that replaced an infinity is written as null again.
  if (IsFinite(value) && back != value) return "the codec read back another value from " + written;
  if (ToJson(back) != written) return "the codec wrote the same value two ways: " + written;
  return {};
}

// Lists the member names in iteration order, so one comparison with an expected array checks the
// names, their number and their order. The value must be an object; both callers test the type
// first.
JSValue Keys(JSValue const& object) {
  JSValue::ArrayType keys;
  for (auto const& [name, value] : object.AsObject()) keys.emplace_back(name);
  return JSValue(std::move(keys));
}

// The settlement lines sent back, checked against the calls that were made.
std::string CheckSettlements(std::vector<std::string> const& sent, std::map<std::int64_t, bool> const& calls) {
  // `calls`: each call's id, and whether it may resolve (its line reads whole
  // and carries arguments).
  JSValue const settleKeys = JSValue::Array({u"type", u"id", u"resolved", u"arguments"});
  JSValue const recordKeys = JSValue::Array({u"code", u"message", u"userInfo", u"nativeStackWindows"});
  std::map<std::int64_t, int> settled;
  for (std::string const& line : sent) {
    // The empty test comes first because back() needs at least one character.
    if (line.empty() || line.back() != '\n') return "a settlement line without its line end";
    JSValue settlement;
    try {
      settlement = ParseJson(std::string_view(line).substr(0, line.size() - 1));
    } catch (JsonError const& failure) {
      return "a settlement line that the codec cannot read: " + std::string(failure.what());
    }
    // The order of these tests matters: once the key list matches, the Find calls after it have a
    // member to return, and the array's size is asked only after its type is known.
    if (settlement.Type() != JSValueType::Object || Keys(settlement) != settleKeys ||
        *settlement.Find(u"type") != JSValue(u"settle") || settlement.Find(u"id")->Type() != JSValueType::Int64 ||
        settlement.Find(u"resolved")->Type() != JSValueType::Boolean ||
        settlement.Find(u"arguments")->Type() != JSValueType::Array ||
        settlement.Find(u"arguments")->AsArray().size() != 1)
      return "a settlement line of another shape: " + line;
    std::int64_t const id = settlement.Find(u"id")->AsInt64();
    auto call = calls.find(id);
    if (call == calls.end()) return "a settlement for no call: " + line;
    // A new id starts at zero, so its first settlement makes the count 1 and a second makes it 2,
    // which fails.
    if (++settled[id] > 1) return "call " + std::to_string(id) + " settled more than once";
    bool const resolved = settlement.Find(u"resolved")->AsBoolean();
    JSValue const& value = settlement.Find(u"arguments")->AsArray()[0];
    if (!resolved && (value.Type() != JSValueType::Object || Keys(value) != recordKeys))
      return "a rejection without the error record: " + line;
    // Only this direction is an error. A call with readable arguments may still be rejected, for
    // instance by a method that fails.
    if (resolved && !call->second) return "call " + std::to_string(id) + " was resolved without readable arguments";
  }
  // The loop above finds surplus settlements; this one finds calls that got none.
  for (auto const& [id, mayResolve] : calls)
    if (settled.count(id) == 0) return "call " + std::to_string(id) + " was not settled";
  return {};
}

}  // namespace

std::string RunMessageLines(std::uint8_t const* data, std::size_t size) {
  std::string_view const input(reinterpret_cast<char const*>(data), size);
  reliability::ResetStandIns();
  Windows::System::Profile::SystemIdentificationService::Instance().SetMachineId("0123456789abcdef0123456789abcdef");
  auto const vpn = reliability::MakeVpnModule();
  auto const utils = reliability::MakeUtilsModule();

  std::vector<std::string> sent;
  // Declared after the modules and `sent`, which its callbacks capture by reference, so it is
  // destroyed before them.
  Microsoft::ReactNative::EngineMessages messages(
      [&](std::u16string const& module, std::u16string const& method, JSValue const& arguments, JSSettlement settle) {
        reliability::Module* target = module == u"RNIpSecVpn"    ? vpn.get()
                                      : module == u"NativeUtils" ? utils.get()
                                                                 : nullptr;
        // The id of a call to an unknown module is in `calls` too, so this exception must still
        // end in one settlement line.
        if (!target)
          throw Windows::Foundation::HResultError(Windows::Foundation::HResult::InvalidArg, u"No such module");
        target->builder.Call(method, arguments, std::move(settle));
      },
      [](JSReport const&) {},  // what is checked of a report is that it sent no settlement
      [&](std::string line) { sent.push_back(std::move(line)); });

  std::map<std::int64_t, bool> calls;
  std::size_t start = 0;
  // The id counts lines, not calls: empty lines and other messages use one up as well. The input
  // "F[]", an empty line, "F[]" makes calls 1 and 3.
  for (std::int64_t id = 1; start < input.size() && id <= static_cast<std::int64_t>(kMaxLines); ++id) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    std::string_view const line = input.substr(start, end - start);
    // Without a final newline, `end` is the input's size, so `start` moves past it and the loop
    // ends.
    start = end + 1;
    if (line.empty()) continue;
    std::string_view const rest = line.substr(1);
    if (std::string failure = CheckRoundTrip(rest); !failure.empty()) return failure;

    // The byte is taken as 0 to 255. 'F' is 70, and 70 % 14 is 0, the connect entry; 'a' is 97,
    // which gives 13, the "loaded" message.
    Target const& target = kTargets[static_cast<unsigned char>(line[0]) % std::size(kTargets)];
    // Closes the string value left open before it, then adds the last key. The rest goes in
    // unescaped, so malformed text reaches the message reader as it is.
    std::string const tail = R"(",")" + std::string(target.rest) + "\":" + std::string(rest) + "}";
    if (!target.method) {
      // Nothing is added to `calls`, so a settlement caused by this message fails the check,
      // either as one for no call or as a second one.
      messages.Handle(R"({"type":")" + std::string(target.module) + R"(","component":"quorvel)" + tail);
      continue;
    }
    // As the first line, F["h","u","p"] becomes
    // {"type":"call","id":1,"module":"RNIpSecVpn","method":"connect","arguments":["h","u","p"]}.
    std::string const message = R"({"type":"call","id":)" + std::to_string(id) + R"(,"module":")" + target.module +
                                R"(","method":")" + target.method + tail;
    // The string_view makes this compare characters; two plain pointers would compare addresses.
    bool mayResolve = target.rest == std::string_view("arguments");
    try {
      // The whole message is parsed, not the rest alone: 1,"x":2 is no JSON text by itself, yet it
      // completes this object.
      ParseJson(message);
    } catch (JsonError const&) {
      mayResolve = false;
    }
    calls.emplace(id, mayResolve);
    messages.Handle(message);
  }
  // Every platform call answers at once here, so every call has settled.
  return CheckSettlements(sent, calls);
}

}  // namespace fuzzing
