// Task to promise: one settlement, the result as a one-element list, the
// error record with its four keys in order, records by declaration order.
#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/IAsyncOperation.h"
#include "platform/react/ReactTaskExtensions.h"
#include "tests/support/RecordingModuleBuilder.h"

using namespace Microsoft::ReactNative;
using namespace Windows::Foundation;
using Managed::ReactTaskExtensions;
using quorvel::testing::PromiseCall;
using quorvel::testing::RecordingModuleBuilder;

namespace {

struct Pair {
  std::int32_t first;
  std::int64_t second;
};
constexpr auto ReactFields(Pair const*) {
  return std::tuple{Managed::JSField<Pair, std::int32_t>{u"first", &Pair::first},
                    Managed::JSField<Pair, std::int64_t>{u"second", &Pair::second}};
}

template <class T>
Task<T> Await(IAsyncOperation<T> op) {
  co_return co_await op;
}

// A module with one promise method whose task the test supplies.
template <class T>
std::shared_ptr<PromiseCall> CallWith(std::function<Task<T>()> method) {
  RecordingModuleBuilder builder;
  builder.AddMethod(u"m", MethodReturnType::Promise,
                    [method](IJSValueReader&, std::shared_ptr<IJSValueWriter> const& writer,
                             MethodResultCallback const& resolve, MethodResultCallback const& reject) {
                      ReactTaskExtensions::ContinueWith(method(), writer, resolve, reject);
                    });
  return builder.Call(u"m", JSValue::Array({}));
}

JSValue::ObjectType RecordOf(PromiseCall const& call) {
  EXPECT_TRUE(call.IsRejected());
  EXPECT_EQ(call.Arguments().AsArray().size(), 1u);
  return call.Value().AsObject();
}

}  // namespace

TEST(Settlement, ResolvesWithAOneElementList) {
  auto call = CallWith<bool>([] { return Await(IAsyncOperation<bool>::FromResult(true)); });
  ASSERT_TRUE(call->IsResolved());
  EXPECT_EQ(call->Arguments(), JSValue::Array({true}));
}

TEST(Settlement, RecordsAreObjectsInDeclarationOrder) {
  auto call = CallWith<Pair>([] { return Await(IAsyncOperation<Pair>::FromResult(Pair{1, -1})); });
  ASSERT_TRUE(call->IsResolved());
  JSValue::ObjectType expected{{u"first", 1}, {u"second", -1}};
  EXPECT_EQ(call->Value(), JSValue(expected));
}

TEST(Settlement, PendingTaskSettlesOnceFromTheCompletingThread) {
  AsyncOperationSource<std::int64_t> source;
  auto call = CallWith<std::int64_t>([&] { return Await(source.Operation()); });
  EXPECT_FALSE(call->IsSettled());
  std::thread::id completer;
  std::thread([&] {
    completer = std::this_thread::get_id();
    source.Complete(std::int64_t{1000});
  }).join();
  ASSERT_TRUE(call->WaitSettled());
  EXPECT_EQ(call->Settlements(), 1);
  EXPECT_EQ(call->Value(), JSValue(1000));
  EXPECT_EQ(call->SettledOn(), completer);
}

TEST(Settlement, ErrorRecordHasFourKeysInOrder) {
  auto call = CallWith<bool>(
      [] { return Await(IAsyncOperation<bool>::FromError(std::make_exception_ptr(HResultError(-2147024891, u"denied")))); });
  auto record = RecordOf(*call);
  ASSERT_EQ(record.size(), 4u);
  EXPECT_EQ(record[0], (std::pair<std::u16string, JSValue>{u"code", u"-2147024891"}));
  EXPECT_EQ(record[1], (std::pair<std::u16string, JSValue>{u"message", u"denied"}));
  EXPECT_EQ(record[2], (std::pair<std::u16string, JSValue>{u"userInfo", nullptr}));
  EXPECT_EQ(record[3].first, u"nativeStackWindows");
  EXPECT_EQ(record[3].second.Type(), JSValueType::String);
}

TEST(Settlement, ErrorRecordDefaultsForZeroCodeAndEmptyMessage) {
  auto call = CallWith<bool>(
      [] { return Await(IAsyncOperation<bool>::FromError(std::make_exception_ptr(HResultError(0, u"")))); });
  auto record = RecordOf(*call);
  EXPECT_EQ(record[0].second, JSValue(u"EUNSPECIFIED"));
  EXPECT_EQ(record[1].second, JSValue(u"Error not specified."));
}

TEST(Settlement, PositiveCodesAndForeignExceptionsKeepTheirText) {
  auto positive = CallWith<bool>(
      [] { return Await(IAsyncOperation<bool>::FromError(std::make_exception_ptr(HResultError(1, u"one")))); });
  EXPECT_EQ(RecordOf(*positive)[0].second, JSValue(u"1"));
  auto foreign = CallWith<bool>(
      [] { return Await(IAsyncOperation<bool>::FromError(std::make_exception_ptr(std::runtime_error("boom")))); });
  auto record = RecordOf(*foreign);
  EXPECT_EQ(record[0].second, JSValue(u"-2147467259"));
  EXPECT_EQ(record[1].second, JSValue(u"boom"));
}
