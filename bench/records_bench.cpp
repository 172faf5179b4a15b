// Showing a whole program on all 2048 parameter records: each record takes its value
// (setValueNS) and repaints its own picture. Two programs alternate, so every value changes.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/QlbVirContPainter.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

#include <array>

namespace {

// Setup runs once, untimed: the back, the knob film, the painter and the parameter records are all
// in place before any record takes a value.
void BM_ShowProgramOnAllRecords(benchmark::State &state)
{
    Back_Module::SetEditBack();
    Additions_Module::MakeKnobFilm();
    QlbVirContPainter::install();
    Ver_2_Module::Load_X6_Parameters();

    // Every byte differs between the two programs, since their difference 6i+5 is odd and never a
    // multiple of 256; for i=1 the bytes are 7 and 18.
    std::array<std::array<quint8, ProgramLayout::ImageSize>, 2> programs{};
    for (int i = 0; i < ProgramLayout::ImageSize; ++i) {
        programs[0][size_t(i)] = quint8((i * 7) & 0xFF);
        programs[1][size_t(i)] = quint8((i * 13 + 5) & 0xFF);
    }
    // Counted before the loop, so finding the records that have a picture is not timed.
    int painted = 0;
    for (int i = 0; i < ProgramLayout::ImageSize; ++i)
        painted += QlbVirContPainter::of(*Ver_2_Module::ParV[size_t(i)]) != nullptr ? 1 : 0;

    size_t which = 0;
    for (auto _ : state) {
        const auto &data = programs[which];
        for (int i = 0; i < ProgramLayout::ImageSize; ++i)
            Ver_2_Module::ParV[size_t(i)]->setValueNS(data[size_t(i)]);
        // Toggles between 0 and 1, so each pass shows the program the previous pass did not.
        which ^= 1;
    }
    state.counters["records"] = double(ProgramLayout::ImageSize);
    state.counters["with_picture"] = double(painted);
    // Teardown after the counters, outside the timed loop.
    QlbVirCont::installServices(nullptr);
}
BENCHMARK(BM_ShowProgramOnAllRecords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QGuiApplication>(argc, argv);
}
