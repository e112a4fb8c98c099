// Reading the engine's output: one long line (a call with a large argument)
// arriving in the 64 KiB chunks the reader gets, cut out by the line
// splitter. Linear reading shows as the same bytes per second at 10 and at
// 80 MiB.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/react/js/LineSplitter.h"

namespace quorvel::bench {
namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;

void BM_LongLine(benchmark::State& state) {
  std::size_t const size = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
  std::string const chunk(kChunk, 'x');
  std::size_t lengths = 0;
  for (auto _ : state) {
    Microsoft::ReactNative::LineSplitter splitter;
    for (std::size_t fed = 0; fed < size; fed += kChunk) splitter.Feed(chunk, [](std::string_view) {});
    splitter.Feed("\n", [&](std::string_view line) { lengths += line.size(); });
  }
  if (lengths != size * static_cast<std::size_t>(state.iterations())) state.SkipWithError("a line came out cut");
  state.SetBytesProcessed(static_cast<std::int64_t>(size) * state.iterations());
}
BENCHMARK(BM_LongLine)->Name("Reading/longLine/MiB")->Arg(10)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel::bench
