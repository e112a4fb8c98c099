/*
 * Sorts the engine's output lines into calls and reports, and writes the answer to each call.
 * Handle parses a line and passes a call to the host's callback through Call, while other messages
 * go to the report callback. Settlement makes the function that answers one call id; Reject uses
 * it for calls that never reach the host.
 */
#include "platform/react/js/EngineMessages.h"

#include <atomic>
#include <exception>
#include <memory>
#include <utility>

#include "platform/foundation/HResultError.h"
#include "platform/foundation/String.h"
#include "platform/react/ReactModuleBuilder.h"
#include "platform/react/js/JsonCodec.h"

namespace Microsoft::ReactNative {

namespace {

namespace HResult = Windows::Foundation::HResult;
using Windows::Foundation::HResultError;
using Windows::Foundation::ToUtf16;

// A missing member and one that is not a string both give empty text.
std::u16string TextOf(JSValue const& message, std::u16string_view name) {
  JSValue const* value = message.Find(name);
  return value && value->Type() == JSValueType::String ? value->AsString() : std::u16string();
}

JSValue const* IdOf(JSValue const& message) {
  JSValue const* value = message.Find(u"id");
  return value && value->Type() == JSValueType::Int64 ? value : nullptr;
}

}  // namespace

EngineMessages::EngineMessages(JSCallHandler invoke, std::function<void(JSReport)> report,
                               std::function<void(std::string)> send)
    : invoke_(std::move(invoke)), report_(std::move(report)), send_(std::move(send)) {}

void EngineMessages::Handle(std::string_view line) {
  if (line.empty()) return;
  JSValue message;
  try {
    message = ParseJson(line);
  } catch (JsonError const& failure) {
    // Parsing failed, so only the leading members are read. A call with an integer id can still be
    // rejected; anything else becomes an error report.
    JSValue const head(ParseLeadingMembers(line));
    if (JSValue const* id = IdOf(head); id && TextOf(head, u"type") == u"call")
      return Reject(id->AsInt64(), u"The host cannot read the call: " + ToUtf16(failure.what()));
    report_(
        {JSReport::Kind::Error, u"Unreadable message from the JavaScript engine: " + ToUtf16(failure.what()), {}, {}});
    return;
  }

  std::u16string const type = TextOf(message, u"type");
  if (type == u"call") {
    JSValue const* id = IdOf(message);
    return Call(id ? id->AsInt64() : 0, message);
  }
  // Starts as an error, so an unknown type such as "ready" is reported as one.
  JSReport report{JSReport::Kind::Error, TextOf(message, u"message"), TextOf(message, u"component"), {}};
  if (type == u"loaded") {
    report.kind = JSReport::Kind::Loaded;
  } else if (type == u"loadError") {
    report.kind = JSReport::Kind::LoadError;
  } else if (type == u"rendered") {
    report.kind = JSReport::Kind::Rendered;
  } else if (type == u"finished") {
    report.kind = JSReport::Kind::Finished;
    if (JSValue const* value = message.Find(u"value")) report.value = *value;
  }
  report_(std::move(report));
}

void EngineMessages::Call(std::int64_t id, JSValue const& message) {
  // This member marks arguments that the engine could not encode, so the host's callback is not
  // invoked.
  if (JSValue const* unsendable = message.Find(u"unreadable"))
    return Reject(id, u"The engine cannot send the call's arguments: " +
                          (unsendable->Type() == JSValueType::String ? unsendable->AsString() : std::u16string()));
  JSSettlement settle = Settlement(id);
  JSValue const* arguments = message.Find(u"arguments");
  try {
    if (!invoke_) throw HResultError(HResult::Fail, u"No native modules");
    // Passes a copy of settle and keeps one for the handler below. Both share one flag, so a
    // callback that settles and then throws still sends a single answer.
    invoke_(TextOf(message, u"module"), TextOf(message, u"method"), arguments ? *arguments : JSValue(), settle);
  } catch (...) {
    // A call that the host cannot make (an unknown module or method)
    // rejects its promise with the same record as a failed method.
    settle(false, RejectionArguments(std::current_exception()));
  }
}

JSSettlement EngineMessages::Settlement(std::int64_t id) const {
  // Captures copies of send and the id, not this object, so it may run later and outlive it. The
  // first caller gets false from the exchange and sends; later ones get true and return.
  return [send = send_, id, once = std::make_shared<std::atomic<bool>>(false)](bool resolved, JSValue arguments) {
    if (once->exchange(true)) return;
    send(ToJson(JSValue(JSValue::ObjectType{{u"type", u"settle"},
                                            {u"id", JSValue(id)},
                                            {u"resolved", resolved},
                                            {u"arguments", std::move(arguments)}})) +
         '\n');
  };
}

void EngineMessages::Reject(std::int64_t id, std::u16string const& reason) const {
  Settlement(id)(false, RejectionArguments(std::make_exception_ptr(HResultError(HResult::InvalidArg, reason))));
}

}  // namespace Microsoft::ReactNative
