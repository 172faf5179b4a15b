// Converting a whole Zarezev '08 bank into Ver2 programs, as the importer's paste does: each of
// the 128 programs onto a newly initialised Ver2 program.
#include "BenchMain.h"

#include "core/model/V2_program.h"
#include "z08/Z8_Conversion.h"
#include "z08/Z8_Module.h"

#include <QCoreApplication>

#include <vector>

namespace {

void BM_ConvertZarezevBank(benchmark::State &state)
{
    Z8_Module::Z8_PreLoad_Factory_A();
    // The initial Ver2 program is built once per run, before the first conversion.
    V2_program warm;
    warm.INITIALIZE();
    std::vector<V2_program> converted(Z8_Module::Programs);
    for (auto _ : state) {
        for (int i = 0; i < Z8_Module::Programs; ++i) {
            V2_program &target = converted[size_t(i)];
            target.INITIALIZE();
            Z8_Conversion::Convert_Zarezev_08(target, *Z8_Module::Z8_PROG()[size_t(i)], false, false, false, false);
        }
        benchmark::ClobberMemory();
    }
    const QByteArray lastName = converted.back().Name().left(16);
    if (lastName != Z8_Module::Z8_PROG().back()->Name() || !converted.back().OK())
        state.SkipWithError("the bank was not converted");
    state.counters["target_ms"] = 20;
}
BENCHMARK(BM_ConvertZarezevBank)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QCoreApplication>(argc, argv); }
