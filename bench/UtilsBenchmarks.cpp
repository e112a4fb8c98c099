// "NativeUtils" through its registration entry: methods that never wait.
#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "bench/Measure.h"
#include "modules/utils/NativeUtilsRegistration.h"

namespace quorvel::bench {
namespace {

using Microsoft::ReactNative::JSValue;
using Microsoft::ReactNative::ReactModuleBuilder;

struct UtilsModule {
  ReactModuleBuilder builder;
  Windows::Foundation::IInspectable module = NativeUtilsProvider(builder);
};

// The host name is read, as every argument is, and dropped.
void BM_GetPing(benchmark::State& state) {
  UtilsModule scene;
  CallSite site(scene.builder, u"getPing", JSValue::Array({u"vpn.example.com"}));
  {
    AllocationScope allocations(state);
    for (auto _ : state) site.Call();
  }
  if (site.Resolved() != state.iterations() || site.Writer()->last != 1000)
    state.SkipWithError("a call did not resolve with 1000");
}
BENCHMARK(BM_GetPing)->Name("Utils/getPing");

// The same call with a host name short enough to be read without an allocation.
void BM_GetPingShortHost(benchmark::State& state) {
  UtilsModule scene;
  CallSite site(scene.builder, u"getPing", JSValue::Array({u"1.1.1.1"}));
  {
    AllocationScope allocations(state);
    for (auto _ : state) site.Call();
  }
  if (site.Resolved() != state.iterations() || site.Writer()->last != 1000)
    state.SkipWithError("a call did not resolve with 1000");
}
BENCHMARK(BM_GetPingShortHost)->Name("Utils/getPing/shortHost");

}  // namespace
}  // namespace quorvel::bench
