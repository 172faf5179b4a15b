// Building the parameter table at start-up: 2048 records, groups and NRPN map, with the record
// painter that the start-up installs (QlbVirContPainter) and the skin pictures made before it.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/QlbVirContPainter.h"
#include "core/model/Ver_2_Module.h"

namespace {

void BM_LoadX6Parameters(benchmark::State &state)
{
    Back_Module::SetEditBack();
    Additions_Module::MakeKnobFilm();
    QlbVirContPainter::install();
    for (auto _ : state) {
        Ver_2_Module::Load_X6_Parameters();
        benchmark::DoNotOptimize(Ver_2_Module::PAMP.data());
    }
    QlbVirCont::installServices(nullptr);
}
BENCHMARK(BM_LoadX6Parameters)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
