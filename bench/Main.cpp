// Runs the benchmarks, then sets each figure beside its floor: time and
// allocations per call, the ratio of the two times, the allocations left once
// those of the platform calls it makes (measured alone) are taken out, and the
// throughput of the runs on several threads against the run on one. A share
// of time is not taken out here: two noisy times make a noisier difference,
// so `run.sh --instructions` counts instructions for that. Exits non-zero
// when a benchmark reported an error, so that a smoke run catches a broken road.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Which floor each benchmark is held against, and the benchmarks that make
// alone what the call does outside the module: the platform calls, and the
// reading of its arguments into strings.
struct FloorOf {
  const char* name;
  const char* floor;
  const char* platform = nullptr;
  const char* arguments = nullptr;
};
constexpr FloorOf kFloors[] = {
    {"Floor/BareCoroutine", "Floor/DirectCall"},
    {"Floor/AwaitCompleted", "Floor/BareCoroutine"},
    {"Floor/StampedHandoff", "Floor/AtomicHandoff"},
    {"Floor/DispatcherHandoff", "Floor/AtomicHandoff"},
    {"Task/Bare", "Floor/BareCoroutine"},
    {"Task/AwaitCompleted", "Task/Bare"},
    {"Task/ContinueWithCompleted", "Floor/BareCoroutine"},
    {"Host/MinimalPromiseMethod", "Floor/BareCoroutine"},
    {"Task/ContinueWithFromOtherThread", "Floor/AtomicHandoff"},
    {"Host/readArguments/connect", "Floor/DirectCall"},
    {"Host/readArguments/getPing", "Floor/DirectCall"},
    {"Utils/getPing", "Floor/BareCoroutine", nullptr, "Host/readArguments/getPing"},
    {"Utils/getPing/shortHost", "Floor/BareCoroutine"},
    {"Utils/getDeviceID", "Floor/BareCoroutine", "Platform/getDeviceID"},
    {"Utils/getDeviceName", "Floor/BareCoroutine", "Platform/getDeviceName"},
    {"Vpn/getStatus/connecting", "Floor/BareCoroutine"},
    {"Vpn/getStatus/disconnected", "Floor/BareCoroutine", "Platform/getStatus/disconnected"},
    {"Vpn/disconnect", "Floor/BareCoroutine", "Platform/disconnect"},
    {"Vpn/connect/firstAttemptOk", "Floor/BareCoroutine", "Platform/connect/firstAttemptOk",
     "Host/readArguments/connect"},
    {"Vpn/connect/perRefusedAttempt", "Floor/BareCoroutine", "Platform/connect/perRefusedAttempt"},
    {"Vpn/disconnect/completedFromOtherThread", "Floor/AtomicHandoff", "Platform/disconnect/completedFromOtherThread"},
    {"Vpn/getStatus/whileConnecting", "Floor/BareCoroutine"},
    {"Vpn/getStatus/whileAttemptsRun", "Floor/BareCoroutine"},
    {"Vpn/getStatus/intervalQueryFails", "Floor/ThrowCatch", "Platform/getStatus/intervalQueryFails"},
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
  SummaryReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(std::vector<Run> const& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions, the median speaks for the benchmark; else its one run.
    bool median = false;
    for (Run const& run : runs) median |= run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    for (Run const& run : runs) {
      if (run.error_occurred) {
        ++errors_;
        continue;
      }
      if (median ? run.aggregate_name != "median" : run.run_type != Run::RT_Iteration) continue;
      Row row{run.run_name.function_name, run.run_name.str(), static_cast<int>(run.threads), 0, 0, 0};
      row.ns = run.GetAdjustedRealTime() * Scale(run.time_unit);
      if (auto it = run.counters.find("allocs"); it != run.counters.end()) row.allocs = it->second.value;
      // An iteration of several calls is reported per call.
      if (auto it = run.counters.find("calls"); it != run.counters.end() && it->second.value > 0) {
        row.ns /= it->second.value;
        row.allocs /= it->second.value;
      }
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
    std::printf("\n%-48s %10s %7s  %-24s %6s %7s\n", "benchmark", "ns/call", "allocs", "floor", "ratio", "own al");
    for (Row const& row : rows_) {
      if (row.threads > 1) continue;
      std::printf("%-48s %10.1f %7.2f", row.label.c_str(), row.ns, row.allocs);
      FloorOf const* entry = Find(row.family);
      if (entry && single.count(entry->floor)) {
        double floor = single[entry->floor]->ns;
        std::printf("  %-24s %6.2f", entry->floor, row.ns / floor);
        // Without the platform's allocations and the argument reading's: what
        // the delegate, ContinueWith and the module add.
        double allocs = row.allocs;
        bool shared = false;
        for (const char* share : {entry->platform, entry->arguments}) {
          if (!share || !single.count(share)) continue;
          allocs -= single[share]->allocs;
          shared = true;
        }
        if (shared) std::printf(" %7.2f", allocs);
      }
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
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1;
    }
  }
  static FloorOf const* Find(std::string const& family) {
    for (FloorOf const& entry : kFloors)
      if (family == entry.name) return &entry;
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
