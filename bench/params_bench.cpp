#include <benchmark/benchmark.h>

#include "model/Ver_2_Module.h"

// Building the parameter table at start-up: 2048 records, groups and NRPN map.
static void BM_LoadX6Parameters(benchmark::State &state)
{
    for (auto _ : state) {
        Ver_2_Module::Load_X6_Parameters();
        benchmark::DoNotOptimize(Ver_2_Module::PAMP.data());
    }
}
BENCHMARK(BM_LoadX6Parameters)->Unit(benchmark::kMicrosecond);
