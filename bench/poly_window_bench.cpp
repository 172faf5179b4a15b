// What one step of the poly sequencer window's length bar costs at the window's default size:
// the 64 length steps sent as NRPNs to a recording output, and every lane of the editor
// refreshed and painted.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "PolySequencerWindow.h"

#include "controls/SQ_ScrollClass.h"
#include "core/midi/MidiSenders.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/Ver_2_Module.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/seqPOLY.h"

namespace {

void BM_LengthBarStep(benchmark::State &state)
{
    RecordingMidiOutput output;
    MIDI_Module::setOutput(&output);
    seqPOLY *window = openPolySequencerWindow(polySequencerImage(32));
    if (!window) {
        state.SkipWithError("the poly sequencer window did not open");
        return;
    }
    SeqEditCon *editor = window->SeqPE();
    SQ_ScrollClass *bar = editor->Scr_Len();
    QImage screen(editor->size(), QImage::Format_RGB32);
    bool sent = true;
    qint64 value = bar->Value;
    for (auto _ : state) {
        value = value == 31 ? 30 : 31;
        bar->SetPosition(value, true);
        QPainter g(&screen);
        editor->render(&g);
        g.end();
        sent = sent && output.packets().size() == 4 * 64;
        output.clear();
    }
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MIDI_Module::setOutput(nullptr);
    if (!sent)
        state.SkipWithError("a step did not send the 64 length steps");
    state.counters["target_ms"] = 10;
}
BENCHMARK(BM_LengthBarStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QApplication>(argc, argv); }
