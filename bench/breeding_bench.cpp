// What the user waits for when a breed button of the program generator is pressed: one
// breeding, everything included (a fresh random source seeded from the system, both parents
// read from the bank store, the 128 offspring bred over both layers and stored), for each of
// "Mix", "Morph", "Mutate" and "Random". Target: 5 ms or less. Beside it, the 101 morph steps
// between two programs (Morph_Function), reported without a target.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "ProgramsInRange.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_MW_Kid.h"
#include "controls/GeneratParClass.h"
#include "core/model/MorpherModule.h"
#include "core/model/Ver_2_Module.h"

#include <QByteArray>

namespace {

void BM_Breed(benchmark::State &state)
{
    fillUserBankInRange(2);
    GeneratParClass gen;
    gen.set_LayerFilter(Layer::A, true);
    gen.set_LayerFilter(Layer::B, true);
    const qint64 type = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < 128; ++k)
            Declaration_Module::MW_Kid()[size_t(k)] = V2_program();
        state.ResumeTiming();
        if (!gen.Generate_ver2(type, 0, 0, 0, 1)) {
            state.SkipWithError("the breeding failed");
            break;
        }
    }
    for (int k = 0; k < 128; ++k) {
        if (Declaration_Module::MW_Kid()[size_t(k)].image().size() != 2048) {
            state.SkipWithError("the offspring were not all bred");
            break;
        }
    }
    state.counters["target_ms"] = 5;
}
BENCHMARK(BM_Breed)->DenseRange(0, 3)->ArgName("type")->Unit(benchmark::kMillisecond);

void BM_MorphFunction(benchmark::State &state)
{
    fillUserBankInRange(2);
    GeneratParClass gen;
    gen.set_LayerFilter(Layer::A, true);
    gen.set_LayerFilter(Layer::B, true);
    gen.MOM_V12.SetData(Declaration_Module::V2_PROG()[0][0].image());
    gen.DAD_V12.SetData(Declaration_Module::V2_PROG()[0][1].image());
    for (auto _ : state)
        gen.Morph_Function();
    if (MorpherModule::Morphers()[100].image().size() != 2048)
        state.SkipWithError("the morph steps were not made");
}
BENCHMARK(BM_MorphFunction)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
