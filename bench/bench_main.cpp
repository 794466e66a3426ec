// Runs the benchmarks and ends with a summary: for every benchmark whose
// name ends in "/scan", its time divided by that of the same name ending in
// "/index", from the same run (the medians when there are repetitions).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_registry.h"

namespace vestrel::bench {
namespace {

double nanosecondsPer(benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond: return 1.0;
    case benchmark::kMicrosecond: return 1e3;
    case benchmark::kMillisecond: return 1e6;
    case benchmark::kSecond: return 1e9;
  }
  return 1.0;
}

// The console report, keeping each benchmark's time per iteration aside.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the report is meant to be kept in files and read later.
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median =
          run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single =
          run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (median || single) {
        // The registered name, without "/real_time" and the like.
        nanoseconds_[run.run_name.function_name] =
            run.GetAdjustedRealTime() * nanosecondsPer(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    const std::string scan = "/scan";
    bool header = false;
    for (const auto& [name, scanTime] : nanoseconds_) {
      if (name.size() < scan.size() ||
          name.compare(name.size() - scan.size(), scan.size(), scan) != 0) {
        continue;
      }
      const std::string base = name.substr(0, name.size() - scan.size());
      const auto index = nanoseconds_.find(base + "/index");
      if (index == nanoseconds_.end() || index->second <= 0) continue;
      if (!header) {
        std::printf("\nscan / index, same run:\n");
        header = true;
      }
      std::printf("  %-40s %12.0f x\n", base.c_str(), scanTime / index->second);
    }
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace
}  // namespace vestrel::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vestrel::bench::registerCubeBenchmarks();
  vestrel::bench::registerVisitedBenchmarks();
  vestrel::bench::registerSearchBenchmarks();
  vestrel::bench::registerCheckBenchmarks();
  vestrel::bench::registerScanResolveBenchmarks();
  vestrel::bench::registerScanFindBenchmarks();
  vestrel::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
