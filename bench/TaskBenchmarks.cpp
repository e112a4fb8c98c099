// The support layer on a plain task, with no module in the way: the share of
// every call that belongs to the task type, ContinueWith and the delegate.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "bench/BenchHost.h"
#include "bench/Measure.h"
#include "bench/Partner.h"
#include "platform/foundation/IAsyncOperation.h"
#include "platform/foundation/Task.h"
#include "platform/react/JSValueReader.h"
#include "platform/react/ReactModuleBuilder.h"
#include "platform/react/ReactTaskExtensions.h"

namespace quorvel::bench {
namespace {

using Microsoft::ReactNative::IJSValueReader;
using Microsoft::ReactNative::IJSValueWriter;
using Microsoft::ReactNative::JSValue;
using Microsoft::ReactNative::JSValueType;
using Microsoft::ReactNative::MethodResultCallback;
using Microsoft::ReactNative::MethodReturnType;
using Microsoft::ReactNative::ReactModuleBuilder;
using Microsoft::ReactNative::Managed::JSValueReader;
using Microsoft::ReactNative::Managed::ReactTaskExtensions;
using Windows::Foundation::AsyncOperationSource;
using Windows::Foundation::IAsyncOperation;
using Windows::Foundation::Task;

[[gnu::noinline]] Task<std::int64_t> Completed(std::int64_t x) { co_return x + 1; }
[[gnu::noinline]] Task<std::int64_t> AwaitOne(IAsyncOperation<std::int64_t> operation) { co_return co_await operation; }

void BM_TaskBare(benchmark::State& state) {
  AllocationScope allocations(state);
  std::int64_t x = 0;
  for (auto _ : state) x = Completed(x).Result();
  benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_TaskBare)->Name("Task/Bare");

void BM_TaskAwaitCompleted(benchmark::State& state) {
  auto operation = IAsyncOperation<std::int64_t>::FromResult(41);
  AllocationScope allocations(state);
  std::int64_t x = 0;
  for (auto _ : state) x += AwaitOne(operation).Result();
  benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_TaskAwaitCompleted)->Name("Task/AwaitCompleted");

// A module of one promise method that does nothing, registered the way the
// real ones are: the least a JavaScript call through a delegate can cost.
struct MinimalModule {
  ReactModuleBuilder builder;
  MinimalModule() {
    builder.AddMethod(u"noop", MethodReturnType::Promise,
                      [](IJSValueReader& reader, std::shared_ptr<IJSValueWriter> const& writer,
                         MethodResultCallback const& resolve, MethodResultCallback const& reject) {
                        if (reader.ValueType() == JSValueType::Array) JSValueReader::SkipArrayToEnd(reader);
                        ReactTaskExtensions::ContinueWith(Completed(999), writer, resolve, reject);
                      });
  }
};

void BM_ContinueWithCompleted(benchmark::State& state) {
  auto writer = std::make_shared<ResultWriter>();
  std::shared_ptr<IJSValueWriter> shared = writer;
  std::int64_t resolved = 0;
  MethodResultCallback resolve = [&](IJSValueWriter&) { ++resolved; };
  MethodResultCallback reject = [](IJSValueWriter&) {};
  AllocationScope allocations(state);
  for (auto _ : state) ReactTaskExtensions::ContinueWith(Completed(1), shared, resolve, reject);
  if (resolved != state.iterations() || writer->last != 2) state.SkipWithError("not every task resolved its promise");
}
BENCHMARK(BM_ContinueWithCompleted)->Name("Task/ContinueWithCompleted");

void BM_MinimalPromiseMethod(benchmark::State& state) {
  MinimalModule module;
  CallSite site(module.builder, u"noop", JSValue::Array({}));
  AllocationScope allocations(state);
  for (auto _ : state) site.Call();
  if (site.Resolved() != state.iterations() || site.Writer()->last != 1000)
    state.SkipWithError("not every call resolved its promise");
}
BENCHMARK(BM_MinimalPromiseMethod)->Name("Host/MinimalPromiseMethod");

// What reading a method's string arguments costs, with no call behind it.
void BM_ReadConnectArguments(benchmark::State& state) {
  JSValue arguments = JSValue::Array({u"vpn.example.com", u"alice", u"correct horse"});
  AllocationScope allocations(state);
  for (auto _ : state) {
    ArgumentReader reader(arguments);
    Windows::Foundation::String serverAddress, username, password;
    JSValueReader::ReadArgs(reader, serverAddress, username, password);
    benchmark::DoNotOptimize(serverAddress);
    benchmark::DoNotOptimize(password);
  }
}
BENCHMARK(BM_ReadConnectArguments)->Name("Host/readArguments/connect");

void BM_ReadPingArgument(benchmark::State& state) {
  JSValue arguments = JSValue::Array({u"vpn.example.com"});
  AllocationScope allocations(state);
  for (auto _ : state) {
    ArgumentReader reader(arguments);
    Windows::Foundation::String host;
    JSValueReader::ReadArgs(reader, host);
    benchmark::DoNotOptimize(host);
  }
}
BENCHMARK(BM_ReadPingArgument)->Name("Host/readArguments/getPing");

// An operation that another core completes, awaited by a task whose promise
// waits in ContinueWith: timed from the completion to the resolve that the
// waiting thread sees. The waiting thread has no dispatcher.
void BM_ContinueWithFromOtherThread(benchmark::State& state) {
  auto writer = std::make_shared<ResultWriter>();
  std::shared_ptr<IJSValueWriter> shared = writer;
  Flag done;
  Stamp stamp;
  std::int64_t current = 0;
  // The ticket comes back through the result just written, not from a line of the waiting thread.
  MethodResultCallback resolve = [&done, out = writer.get()](IJSValueWriter&) { Raise(done, out->last); };
  MethodResultCallback reject = [](IJSValueWriter&) {};
  AsyncOperationSource<std::int64_t> pending;
  Partner partner([&](std::int64_t ticket) {
    // A copy of its own, so that the next iteration may replace `pending` while this one returns.
    AsyncOperationSource<std::int64_t> source = pending;
    stamp.Take();
    source.Complete(ticket);
  });
  AllocationScope allocations(state);
  for (auto _ : state) {
    ++current;
    pending = AsyncOperationSource<std::int64_t>();
    ReactTaskExtensions::ContinueWith(AwaitOne(pending.Operation()), shared, resolve, reject);
    partner.Hand(current);
    SpinUntil(done, current);
    stamp.Since(state);
  }
  allocations.Add(partner.Stop());
  if (writer->last != current) state.SkipWithError("the last completion did not reach resolve");
}
BENCHMARK(BM_ContinueWithFromOtherThread)->Name("Task/ContinueWithFromOtherThread")->UseManualTime();

}  // namespace
}  // namespace quorvel::bench
