// What one MIDI clock costs while the poly sequencer window is open at its default size: the F8
// taken by the receive path, counted by layer A's runner (one clock a step, so every clock moves
// the cursor) and the step header repainted with the cursor at its new step.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "PolySequencerWindow.h"

#include "app/AppReceiveTargets.h"
#include "app/AppSwitchHooks.h"
#include "core/app/Session.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "sequencer/MIDI_Module_Runner.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SqS_Hor_Control.h"
#include "sequencer/seqPOLY.h"

namespace {

void BM_ClockMovesTheCursor(benchmark::State &state)
{
    RecordingMidiOutput output;
    MIDI_Module::setOutput(&output);
    // The sequencer switch starts the runners as in the program.
    AppSwitchHooks switchHooks;
    // The received clock reaches the runners as in the program.
    AppReceiveTargets receiveTargets;
    seqPOLY *window = openPolySequencerWindow(polySequencerImage(64, 12));
    if (!window) {
        state.SkipWithError("the poly sequencer window did not open");
        return;
    }
    SqS_Hor_Control *header = window->SeqPE()->SHC();
    QImage screen(header->size(), QImage::Format_RGB32);
    Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 1, false);
    const QByteArray clock(1, char(0xF8));
    bool moved = true;
    for (auto _ : state) {
        const qint64 before = header->run_mLeft;
        MIDI_Module::SysexFilter(clock);
        QPainter g(&screen);
        header->render(&g);
        moved = moved && header->cursorShown() && (header->run_mLeft != before || session().layers[Layer::A].pos == 1);
    }
    Ver_2_Module::Set_Sequencer_OnOff(Layer::A, 0, false);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MIDI_Module::setOutput(nullptr);
    if (!moved || !output.packets().isEmpty())
        state.SkipWithError("a clock did not move the cursor, or something was sent");
    state.counters["target_ms"] = 0.2;
}
BENCHMARK(BM_ClockMovesTheCursor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QApplication>(argc, argv); }
