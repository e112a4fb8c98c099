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
// The parameter is unnamed because only its type matters, for choosing the overload. The order of
// the tuple is the order in which the properties are expected below.
constexpr auto ReactFields(Pair const*) {
  return std::tuple{Managed::JSField<Pair, std::int32_t>{u"first", &Pair::first},
                    Managed::JSField<Pair, std::int64_t>{u"second", &Pair::second}};
}

template <class T>
Task<T> Await(IAsyncOperation<T> op) {
  // `op` is taken by value so that the coroutine's frame owns it: the tests pass temporaries,
  // which would be gone by the time a pending operation resumes the coroutine.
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

// A writer that fails on the name of a record's second field, after it has
// taken part of the result.
class FailingWriter final : public IJSValueWriter {
 public:
  void WriteNull() override {}
  void WriteBoolean(bool) override {}
  void WriteInt64(std::int64_t) override { ++values; }
  void WriteDouble(double) override {}
  void WriteString(std::u16string_view) override {}
  void WriteObjectBegin() override {}
  void WritePropertyName(std::u16string_view name) override {
    if (name == u"second") throw HResultError(HResult::Fail, u"writer failed");
  }
  void WriteObjectEnd() override {}
  void WriteArrayBegin() override {}
  void WriteArrayEnd() override {}
  int values = 0;
};

// What the callbacks were handed: which one ran, how often, with which writer.
struct Settled {
  int resolves = 0, rejects = 0;
  IJSValueWriter* writer = nullptr;
  JSValue arguments;
  MethodResultCallback Resolve() {
    return [this](IJSValueWriter& w) { ++resolves, writer = &w; };
  }
  MethodResultCallback Reject() {
    return [this](IJSValueWriter& w) {
      ++rejects, writer = &w;
      if (auto* tree = dynamic_cast<JSValueTreeWriter*>(&w)) arguments = tree->Value();
    };
  }
};

// Counts the frames that hold one: a frame's copy of a parameter goes with it.
struct FrameCount {
  static inline int alive = 0;
  FrameCount() noexcept { ++alive; }
  FrameCount(FrameCount const&) noexcept { ++alive; }
  ~FrameCount() { --alive; }
};

JSValue::ObjectType RecordOf(PromiseCall const& call) {
  // EXPECT is used because an ASSERT cannot return from a function that has a result.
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
  // Await is suspended on the source here, so a settlement at this point would mean the promise
  // did not wait for its task.
  EXPECT_FALSE(call->IsSettled());
  std::thread::id completer;
  // Joining before `completer` is read orders the two accesses. The last check then requires the
  // continuation to run on the thread that completed the source, with no hop to another one.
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
  auto call = CallWith<bool>([] {
    return Await(IAsyncOperation<bool>::FromError(std::make_exception_ptr(HResultError(-2147024891, u"denied"))));
  });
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
  // Zero and the empty message are each replaced by a default, so JavaScript still receives a code
  // and a text to show.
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
  // An exception without an HRESULT gets 0x80004005, which is -2147467259 in signed decimal, and
  // keeps its what() text as the message.
  EXPECT_EQ(record[0].second, JSValue(u"-2147467259"));
  EXPECT_EQ(record[1].second, JSValue(u"boom"));
}

// Nothing but the record may reach reject: a writer that took part of a result
// before failing is not the one the record goes to.
TEST(Settlement, AResultWriteThatFailsPartWayRejectsWithAWriterOfItsOwn) {
  for (bool pending : {false, true}) {
    SCOPED_TRACE(pending ? "pending task" : "completed task");
    AsyncOperationSource<Pair> source;
    auto writer = std::make_shared<FailingWriter>();
    Settled settled;
    auto task = pending ? Await(source.Operation()) : Await(IAsyncOperation<Pair>::FromResult(Pair{1, 2}));
    ReactTaskExtensions::ContinueWith(std::move(task), writer, settled.Resolve(), settled.Reject());
    if (pending) source.Complete(Pair{1, 2});
    EXPECT_EQ(writer->values, 1) << "the first field was not written";
    EXPECT_EQ(settled.resolves, 0);
    ASSERT_EQ(settled.rejects, 1);
    EXPECT_NE(settled.writer, writer.get());
    ASSERT_EQ(settled.arguments.Type(), JSValueType::Array);
    ASSERT_EQ(settled.arguments.AsArray().size(), 1u);
    auto record = settled.arguments.AsArray()[0].AsObject();
    ASSERT_EQ(record.size(), 4u);
    EXPECT_EQ(record[1].second, JSValue(u"writer failed"));
  }
}

// The promise's side of a pending task lives in the task's frame: the
// callbacks handed over go with the delegate's call, and the frame goes once
// the promise has settled.
TEST(Settlement, APendingTaskKeepsItsSettlementAndFreesItsFrameAfterIt) {
  auto body = [](IAsyncOperation<bool> op, FrameCount) -> Task<bool> { co_return co_await op; };
  AsyncOperationSource<bool> source;
  auto writer = std::make_shared<JSValueTreeWriter>();
  Settled settled;
  int before = FrameCount::alive;
  {
    MethodResultCallback resolve = settled.Resolve(), reject = settled.Reject();
    ReactTaskExtensions::ContinueWith(body(source.Operation(), FrameCount()), writer, resolve, reject);
  }
  EXPECT_EQ(FrameCount::alive, before + 1);
  source.Complete(true);
  EXPECT_EQ(settled.resolves, 1);
  EXPECT_EQ(settled.writer, writer.get());
  EXPECT_EQ(writer->Value(), JSValue::Array({true}));
  EXPECT_EQ(FrameCount::alive, before);
}
