// What one step of the poly sequencer window's length bar costs at the window's default size:
// the 64 length steps sent as NRPNs to a recording output, and every lane of the editor
// refreshed and painted.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "app/core/CommandDispatch.h"
#include "app/core/Declaration_Module.h"
#include "controls/Back_Module.h"
#include "controls/SQ_ScrollClass.h"
#include "midi/MidiSenders.h"
#include "midi/RecordingMidiOutput.h"
#include "model/ProgramLayout.h"
#include "model/Ver_2_Module.h"
#include "sequencer/PolySeqClass.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SeqPolyClass.h"
#include "sequencer/seqPOLY.h"

namespace {

void BM_LengthBarStep(benchmark::State &state)
{
    Back_Module::SetEditBack();
    if (!Ver_2_Module::ParV[0])
        Ver_2_Module::Load_X6_Parameters();
    RecordingMidiOutput output;
    MIDI_Module::setOutput(&output);
    QByteArray image(2048, '\0');
    image[ProgramLayout::SequencerType] = 1;
    for (int t = 0; t < 6; ++t)
        for (int s = 0; s < 64; ++s) {
            image[256 + 128 * t + s] = char(40 + 3 * t + s % 12);
            image[320 + 128 * t + s] = char((s < 32 ? 128 : 0) + 60 + 10 * t);
        }
    Declaration_Module::EVL_EDIT.SetData(image);
    SeqX_Module::SEQ_EDIT = std::make_unique<PolySeqClass>();
    Declaration_Module::EVL_SEQ = std::make_unique<SeqPolyClass>();
    seqPOLY::install();
    CommandTargets::ShowSequencer(0);
    seqPOLY *window = seqPOLY::existing();
    if (!window) {
        state.SkipWithError("the poly sequencer window did not open");
        return;
    }
    QCoreApplication::processEvents();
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
