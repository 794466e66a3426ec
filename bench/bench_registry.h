#pragma once
// Each benchmark file registers its benchmarks under names of the form
// "<what>/.../<index|scan>", so that the summary can set a scan beside the
// index run of the same name.

namespace vestrel::bench {

void registerCubeBenchmarks();
void registerVisitedBenchmarks();
void registerSearchBenchmarks();

}  // namespace vestrel::bench
