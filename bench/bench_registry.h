#pragma once
// Each benchmark file registers its own benchmarks. Those that time the
// visited test both ways end their names in "/index" and "/scan", so that
// the summary can set a scan beside the index run of the same name.

namespace vestrel::bench {

void registerCubeBenchmarks();
void registerVisitedBenchmarks();
void registerSearchBenchmarks();
void registerCheckBenchmarks();
void registerScanResolveBenchmarks();
void registerScanFindBenchmarks();

}  // namespace vestrel::bench
