// The road of a call by name: the module builder finds the method, its
// delegate reads the member function's parameters and hands the task on, and
// every call that cannot be made is a rejection with the error record.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/foundation/HResultError.h"
#include "platform/react/PromiseMethod.h"
#include "tests/support/RecordingModuleBuilder.h"

using namespace Microsoft::ReactNative;
using Managed::AddPromiseMethod;
using Managed::ReadArguments;
using quorvel::testing::PromiseCall;
using quorvel::testing::RecordingModuleBuilder;
using Windows::Foundation::HResultError;
using Windows::Foundation::String;
using Windows::Foundation::Task;

namespace {

// A module whose methods record what they received.
struct Probe {
  // Keeps both parameters so that a test can tell what the delegate read, nulls included.
  Task<bool> Two(String first, String second) {
    received = {first, second};
    co_return true;
  }
  // The counter shows that the method really ran, and the 7 that its result came back.
  Task<std::int64_t> None() {
    ++calls;
    co_return 7;
  }
  Task<bool> Fails() {
    // The `co_return` after the throw is never reached, but it makes this function a coroutine.
    // Without it the exception would leave the call itself and not travel in the returned task.
    throw HResultError(Windows::Foundation::HResult::AccessDenied, u"denied");
    co_return true;
  }

  std::vector<String> received;
  int calls = 0;
};

class MethodCall : public testing::Test {
 protected:
  // "two" and "dropped" are bound to the same member function and differ only in the template
  // argument, so any difference in what `Probe::Two` receives comes from the argument handling.
  MethodCall() {
    AddPromiseMethod(builder, u"two", probe, &Probe::Two);
    AddPromiseMethod<ReadArguments::Dropped>(builder, u"dropped", probe, &Probe::Two);
    AddPromiseMethod(builder, u"none", probe, &Probe::None);
    AddPromiseMethod(builder, u"fails", probe, &Probe::Fails);
  }

  // The error record's "code" and "message" of a promise rejected once.
  static std::pair<JSValue, JSValue> Rejection(PromiseCall const& call) {
    // These checks are non-fatal because googletest's ASSERT macros need a function returning
    // void. A value that is no object therefore yields a pair of nulls, which fails the caller's
    // comparison without a lookup in something that has no properties.
    EXPECT_TRUE(call.IsRejected());
    EXPECT_EQ(call.Settlements(), 1);
    JSValue const record = call.Value();
    if (record.Type() != JSValueType::Object) return {};
    EXPECT_EQ(record.AsObject().size(), 4u);
    return {*record.Find(u"code"), *record.Find(u"message")};
  }

  // Shared with the registered methods, so the tests look at the very object that the calls
  // change.
  std::shared_ptr<Probe> probe = std::make_shared<Probe>();
  RecordingModuleBuilder builder;
};

TEST_F(MethodCall, ParametersAreReadByPositionAndPassedOnOrDropped) {
  struct Case {
    char const* method;
    JSValue arguments;
    std::vector<String> received;
  } const cases[] = {
      {"two", JSValue::Array({u"a", u"b", u"extra"}), {u"a", u"b"}},
      {"two", JSValue::Array({5}), {u"5", String()}},
      {"two", JSValue(u"not an array"), {String(), String()}},
      {"dropped", JSValue::Array({u"a", u"b"}), {String(), String()}},
  };
  for (Case const& c : cases) {
    // Without this, strings left by the previous case could pass for those of a call that
    // delivered nothing.
    probe->received.clear();
    auto call = builder.Call(Windows::Foundation::ToUtf16(c.method), c.arguments);
    ASSERT_TRUE(call->IsResolved()) << c.method;
    EXPECT_EQ(call->Arguments(), JSValue::Array({true}));
    ASSERT_EQ(probe->received.size(), 2u) << c.method;
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(probe->received[i], c.received[i]) << c.method << " " << i;
      // Null is compared apart from the text, so a missing argument cannot pass as an empty
      // string. For `[5]` the first is "5" and not null, the second is null.
      EXPECT_EQ(probe->received[i].IsNull(), c.received[i].IsNull()) << c.method << " " << i;
    }
  }
}

TEST_F(MethodCall, AMethodWithoutParametersTakesAnyArguments) {
  for (JSValue const& arguments : {JSValue::Array({}), JSValue::Array({1, JSValue::Array({2})}), JSValue(true)})
    EXPECT_EQ(builder.Call(u"none", arguments)->Arguments(), JSValue::Array({7}));
  // One call for each of the three argument values: an empty array, an array with nested items,
  // and a value that is no array.
  EXPECT_EQ(probe->calls, 3);
}

TEST_F(MethodCall, EveryCallThatCannotBeMadeIsARejectionWithTheErrorRecord) {
  // This delegate and the next throw before there is any task, so the builder has to turn the
  // exception into a rejection. "fails" reaches the same record through its task.
  builder.AddMethod(u"throwsHResult", MethodReturnType::Promise,
                    [](IJSValueReader&, std::shared_ptr<IJSValueWriter> const&, MethodResultCallback const&,
                       MethodResultCallback const&) { throw HResultError(-2147024882, u"out of memory"); });
  builder.AddMethod(u"throwsOther", MethodReturnType::Promise,
                    [](IJSValueReader&, std::shared_ptr<IJSValueWriter> const&, MethodResultCallback const&,
                       MethodResultCallback const&) { throw std::runtime_error("bad"); });
  // Codes are the signed decimal text of the HRESULT: 0x8007000E becomes "-2147024882". A
  // `std::runtime_error` has no HRESULT, so its record carries 0x80004005, "-2147467259", with the
  // exception's own text.
  struct Case {
    char16_t const* method;
    JSValue code, message;
  } const cases[] = {
      {u"noSuchMethod", JSValue(u"-2147024809"), JSValue(u"No such method")},
      {u"throwsHResult", JSValue(u"-2147024882"), JSValue(u"out of memory")},
      {u"throwsOther", JSValue(u"-2147467259"), JSValue(u"bad")},
      // A failed method is the same rejection, through its task.
      {u"fails", JSValue(u"-2147024891"), JSValue(u"denied")},
  };
  for (Case const& c : cases) {
    std::shared_ptr<PromiseCall> call;
    // The assignment sits inside the macro, so an exception that escapes `Call` fails the test
    // here with the method's name. `call` is declared outside to stay usable afterwards.
    ASSERT_NO_THROW(call = builder.Call(c.method, JSValue::Array({}))) << Windows::Foundation::ToUtf8(c.method);
    EXPECT_EQ(Rejection(*call), std::make_pair(c.code, c.message)) << Windows::Foundation::ToUtf8(c.method);
  }
}

// A delegate whose result write failed part-way rejects with a writer of
// its own: the settlement carries that writer's record, not the half-written
// result in the call's writer.
TEST_F(MethodCall, ASettlementCarriesTheWriterItWasHanded) {
  builder.AddMethod(u"halfWritten", MethodReturnType::Promise,
                    [](IJSValueReader&, std::shared_ptr<IJSValueWriter> const& writer, MethodResultCallback const&,
                       MethodResultCallback const& reject) {
                      // Leaves an array and an object open in the call's own writer, as a result
                      // write that broke off would.
                      writer->WriteArrayBegin();
                      writer->WriteObjectBegin();
                      // Lives only until the delegate returns, while the arguments are compared
                      // after that. The settlement must therefore take the value during `reject`
                      // and not keep a reference to the writer.
                      JSValueTreeWriter clean;
                      clean.WriteArrayBegin();
                      clean.WriteString(u"record");
                      clean.WriteArrayEnd();
                      reject(clean);
                    });
  auto call = builder.Call(u"halfWritten", JSValue::Array({}));
  ASSERT_TRUE(call->IsRejected());
  EXPECT_EQ(call->Arguments(), JSValue::Array({u"record"}));
}

}  // namespace
