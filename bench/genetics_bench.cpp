// What the user waits for when a breed button of the "Program Genetics" view is pressed: the
// whole breeding through the view (the picked parents read, the 128 offspring bred over both
// layers and stored, the 128 rows of "The Kids" filled), without painting the rows. Target:
// 5 ms or less, for each of "Mix", "Morph", "Mutate" and "Random".
#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "ProgramsInRange.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_MW_Kid.h"
#include "controls/QlbGridCont.h"
#include "generator/GeneticsList.h"
#include "generator/SndMutCont.h"
#include "core/model/Ver_2_Module.h"

#include <QByteArray>

namespace {

void BM_GeneticsGenerate(benchmark::State &state)
{
    fillUserBankInRange(128);
    SndMutCont view;
    view.OpenMe();
    view.PrGM()->ListIndex(0);
    view.PrGD()->ListIndex(1);
    const qint64 mode = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < 128; ++k)
            Declaration_Module::MW_Kid()[size_t(k)] = V2_program();
        state.ResumeTiming();
        view.Generate(mode);
    }
    if (view.List_Kids()->ListCount() != 128 || Declaration_Module::MW_Kid()[127].image().size() != 2048)
        state.SkipWithError("the offspring were not bred and listed");
    else if (view.List_Kids()->Cell(127, 1) != QString::fromUtf8(Declaration_Module::MW_Kid()[127].Name()))
        state.SkipWithError("the rows do not show the offspring");
    state.counters["target_ms"] = 5;
}
BENCHMARK(BM_GeneticsGenerate)->DenseRange(0, 3)->ArgName("mode")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QApplication>(argc, argv); }
