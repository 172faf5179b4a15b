// What the user waits for in the gated sequencer window: one step changed on a strip (the byte
// written, its NRPN sent to a recording output, the column redrawn and painted), and what the
// open window adds to showing a program (its strips and panels reloaded from the edit buffer).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Gate_Module.h"
#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/QlbVirContPainter.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/ProgramDisplayViews.h"
#include "core/model/SeqGateClass.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Par_Module.h"
#include "app/AppProgramDisplayWindows.h"
#include "app/AppSequencerWindows.h"
#include "core/model/newUpdateModule_Sequencer.h"
#include "sequencer/SeqCON.h"
#include "sequencer/SeqClass.h"
#include "sequencer/SeqGATE.h"

namespace {

struct GatedScene
{
    RecordingMidiOutput output;
    // The windows the start-up installs.
    AppSequencerWindows sequencerWindows;
    AppProgramDisplayWindows programDisplayWindows;
    SeqGATE *window = nullptr;
    QImage screen{458, 140, QImage::Format_RGB32};

    GatedScene()
    {
        Back_Module::SetEditBack();
        Additions_Module::MakeKnobFilm();
        QlbVirContPainter::install();
        // The parameter tables are loaded only while GateV[130] is still unset, so a second scene
        // in the same run reuses what the first one loaded.
        if (!Ver_2_Module::GateV[130])
            Ver_2_Module::Load_X6_Parameters();
        MIDI_Module::setOutput(&output);
        // Strip bytes start at 140, sixteen per strip, in a 2048-byte edit image; strip 3 step 15
        // is byte 140 + 3 * 16 + 15 = 203, which holds (63 * 37) % 126 = 63, the value the reload
        // check expects.
        QByteArray image(2048, '\0');
        for (int i = 0; i < 64; ++i) {
            // Both patterns stay within 0..125 because of the modulo.
            image[140 + i] = char((i * 37) % 126);
            image[1164 + i] = char((i * 11) % 126);
        }
        Declaration_Module::EVL_EDIT().SetData(image);
        // A fresh gate sequencer record per scene, so each benchmark starts from the same state
        // rather than from what the previous one left.
        Declaration_Module::EVL_GATE() = std::make_unique<SeqGateClass>();
        SeqGATE::install();
        newUpdateModule::ShowSequencer(Layer::A);
        // This stays null if the window did not open; both benchmarks skip in that case.
        window = SeqGATE::existing();
    }
    ~GatedScene()
    {
        if (window)
            window->close();
        // The module drops its pointer to the recording output before the member is destroyed
        // after this body.
        MIDI_Module::setOutput(nullptr);
    }
};

void BM_StripStepChange(benchmark::State &state)
{
    GatedScene scene;
    if (!scene.window) {
        state.SkipWithError("the gated sequencer window did not open");
        return;
    }
    SeqCON *panel = scene.window->SeqGE();
    SeqClass *strip = panel->SeqC(1);
    qint64 value = 0;
    for (auto _ : state) {
        // Steps of 7 modulo 126 cycle through 18 values (0, 7, ..., 119, back to 0), so every
        // iteration writes a value different from the one before.
        value = (value + 7) % 126;
        panel->SeqC_Value_Changed(1, 5, value);
        QPainter g(&scene.screen);
        // Only the column of step 5 is painted, ColumnWidth wide and the full 140 rows high, as a
        // repaint after one step change would do.
        strip->render(&g, QPoint(), QRegion(int(strip->Slider_Left(5)), 0, SeqClass::ColumnWidth, 140));
        // Clearing the recorded NRPNs each time keeps the output from growing with the iteration
        // count.
        scene.output.clear();
    }
    // Strip 1 step 5 is byte 140 + 16 + 5 = 161; both the edit buffer and the strip must hold the
    // last value written.
    if (Declaration_Module::EVL_EDIT().byteAt(161) != value || strip->mValue[5] != value)
        state.SkipWithError("the step change did not arrive");
    state.counters["target_ms"] = 0.2;
}
BENCHMARK(BM_StripStepChange)->Unit(benchmark::kMillisecond);

void BM_OpenWindowReloadOnDisplay(benchmark::State &state)
{
    GatedScene scene;
    ProgramDisplayViews::Windows *windows = ProgramDisplayViews::Windows::installed();
    if (!scene.window || !windows) {
        state.SkipWithError("the gated sequencer window did not open");
        return;
    }
    // Each call reloads the open window's strips and panels from the edit buffer.
    for (auto _ : state)
        windows->gatedSequencer();
    if (scene.window->SeqGE()->SeqC(3)->mValue[15] != (63 * 37) % 126)
        state.SkipWithError("the window did not reload");
    state.counters["target_ms"] = 2;
}
BENCHMARK(BM_OpenWindowReloadOnDisplay)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QApplication>(argc, argv); }
