// Runs the benchmarks, then sets each figure beside its floor: time and
// allocations per call, the ratio of the two times, and the throughput of
// the runs on several threads against the run on one. Exits non-zero when a
// benchmark reported an error, so that a smoke run catches a broken road.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Which floor each benchmark is held against.
struct FloorOf {
  const char* name;
  const char* floor;
};
constexpr FloorOf kFloors[] = {
    {"Floor/BareCoroutine", "Floor/DirectCall"},
    {"Floor/AwaitCompleted", "Floor/BareCoroutine"},
    {"Floor/AtomicPingPong", "Floor/AtomicHandoff"},
    {"Floor/DispatcherHandoff", "Floor/AtomicHandoff"},
    {"Task/Bare", "Floor/BareCoroutine"},
    {"Task/AwaitCompleted", "Task/Bare"},
    {"Task/ContinueWithCompleted", "Floor/BareCoroutine"},
    {"Host/MinimalPromiseMethod", "Floor/BareCoroutine"},
    {"Task/ContinueWithFromOtherThread", "Floor/AtomicHandoff"},
    {"Utils/getPing", "Floor/BareCoroutine"},
    {"Utils/getDeviceID", "Floor/BareCoroutine"},
    {"Utils/getDeviceName", "Floor/BareCoroutine"},
    {"Vpn/getStatus/connecting", "Floor/BareCoroutine"},
    {"Vpn/getStatus/disconnected", "Floor/BareCoroutine"},
    {"Vpn/disconnect", "Floor/BareCoroutine"},
    {"Vpn/connect/firstAttemptOk", "Floor/BareCoroutine"},
    {"Vpn/connect/perRefusedAttempt", "Floor/BareCoroutine"},
    {"Vpn/disconnect/completedFromOtherThread", "Floor/AtomicHandoff"},
    {"Vpn/getStatus/intervalQueryFails", "Floor/ThrowCatch"},
};

struct Row {
  std::string family;
  std::string label;
  int threads;
  double ns;
  double allocs;
  double itemsPerSecond;
};

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(std::vector<Run> const& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (Run const& run : runs) {
      if (run.error_occurred) {
        ++errors_;
        continue;
      }
      if (run.run_type != Run::RT_Iteration) continue;
      Row row{run.run_name.function_name, run.benchmark_name(), static_cast<int>(run.threads), 0, 0, 0};
      row.ns = run.GetAdjustedRealTime() * Scale(run.time_unit);
      if (auto it = run.counters.find("allocs"); it != run.counters.end()) row.allocs = it->second.value;
      if (auto it = run.counters.find("items_per_second"); it != run.counters.end())
        row.itemsPerSecond = it->second.value;
      rows_.push_back(row);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::map<std::string, Row const*> single;
    for (Row const& row : rows_)
      if (row.threads == 1 && !single.count(row.family)) single[row.family] = &row;
    std::printf("\n%-52s %12s %10s  %-26s %8s\n", "benchmark", "ns/call", "allocs", "floor", "ratio");
    for (Row const& row : rows_) {
      if (row.threads > 1) continue;
      std::printf("%-52s %12.1f %10.2f", row.label.c_str(), row.ns, row.allocs);
      if (const char* floor = Floor(row.family); floor && single.count(floor))
        std::printf("  %-26s %8.2f", floor, row.ns / single[floor]->ns);
      std::printf("\n");
    }
    bool header = false;
    for (Row const& row : rows_) {
      if (row.threads == 1 || !single.count(row.family) || single[row.family]->itemsPerSecond <= 0) continue;
      if (!header) std::printf("\n%-52s %8s %14s %12s\n", "throughput", "threads", "calls/s", "x one thread");
      header = true;
      std::printf("%-52s %8d %14.0f %12.2f\n", row.family.c_str(), row.threads, row.itemsPerSecond,
                  row.itemsPerSecond / single[row.family]->itemsPerSecond);
    }
  }

  int Errors() const noexcept { return errors_; }

 private:
  static double Scale(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond:
        return 1e9;
      case benchmark::kMillisecond:
        return 1e6;
      case benchmark::kMicrosecond:
        return 1e3;
      default:
        return 1;
    }
  }
  static const char* Floor(std::string const& family) {
    for (FloorOf const& entry : kFloors)
      if (family == entry.name) return entry.floor;
    return nullptr;
  }

  std::vector<Row> rows_;
  int errors_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.Errors()) std::fprintf(stderr, "%d benchmark(s) reported an error\n", reporter.Errors());
  return reporter.Errors() ? 1 : 0;
}
