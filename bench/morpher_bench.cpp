// What the user waits for in the Morpher view: one step applied when the slider moves (the
// step shown in the editor, its dump built and handed to the output, the graph drawn into the
// canvas's picture), and a new pair taken (the 101 steps computed and the step sent).
#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "core/app/Declaration_Module.h"
#include "controls/LscrollClass.h"
#include "controls/QlbVirContPainter.h"
#include "generator/MorphScreenClass.h"
#include "generator/MorpherCont.h"
#include "core/model/MorpherModule.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/Ver_2_Module.h"

#include <memory>

namespace {

struct MorphScene
{
    RecordingMidiOutput output;
    std::unique_ptr<MorpherCont> view;

    MorphScene()
    {
        QlbVirContPainter::install();
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(QByteArray(2048, char((p % 2) * 100 + b)));
        Declaration_Module::EVL_EDIT().INITIALIZE();
        MIDI_Module::setOutput(&output);
        view = std::make_unique<MorpherCont>();
        view->resize(1012, 632);
        view->OpenMe();
        view->show();
        output.clear();
    }
    ~MorphScene()
    {
        view.reset();
        MIDI_Module::setOutput(nullptr);
    }
};

void BM_MorphStep(benchmark::State &state)
{
    MorphScene scene;
    qint64 step = 41;
    for (auto _ : state) {
        step = step == 60 ? 40 : step + 1;
        scene.view->SCR()->SetPosition(step);
        scene.output.clear();
    }
    if (Declaration_Module::EVL_EDIT().image() != MorpherModule::Morphers()[size_t(step)].image())
        state.SkipWithError("the step was not applied");
    state.counters["target_ms"] = 1.0;
}
BENCHMARK(BM_MorphStep)->Unit(benchmark::kMillisecond);

void BM_SetPrograms(benchmark::State &state)
{
    MorphScene scene;
    for (auto _ : state) {
        scene.view->SetPrograms(41);
        scene.output.clear();
    }
    if (scene.view->SlidTag != 41)
        state.SkipWithError("the pair was not taken");
}
BENCHMARK(BM_SetPrograms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QApplication>(argc, argv); }
