// The program search as the user waits for it: one keystroke that completes a name in the
// search box, its match over the 1024 listed names (the last one, the longest scan) and the
// program's selection on the instrument (bank select, program change, program request), to a
// recording MIDI output. Target: at most 10 ms.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "app/core/Declaration_Module.h"
#include "library/ProgSearch.h"
#include "library/VIMSearchCombo.h"
#include "midi/MidiSenders.h"
#include "midi/Program_Module.h"
#include "midi/RecordingMidiOutput.h"
#include "midi/Ver2Sysex.h"
#include "model/ProgramLayout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

void BM_SearchKeystroke(benchmark::State &state)
{
    RecordingMidiOutput output;
    MIDI_Module::setOutput(&output);
    for (int bank = 0; bank < 8; ++bank)
        for (int program = 0; program < 128; ++program) {
            QByteArray image(ProgramLayout::ImageSize, ' ');
            const QByteArray name = "Sound " + QByteArray::number(bank * 128 + program).rightJustified(4, '0');
            image.replace(ProgramLayout::NameA, name.size(), name);
            Declaration_Module::V2_PROG[size_t(bank)][size_t(program)].SetData(image);
        }
    ProgSearch *search = ProgSearch::instance();
    search->show();
    QCoreApplication::processEvents();
    QLineEdit *field = search->SearchBox_prg()->lineEdit();
    const QByteArray request = Ver2Sysex::programRequest(7, 127);
    for (auto _ : state) {
        state.PauseTiming();
        {
            const QSignalBlocker blocker(search->SearchBox_prg());
            field->setText(QStringLiteral("Sound 102"));
        }
        output.clear();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
        QCoreApplication::sendEvent(field, &press);
        if (!output.bytes().contains(request) || Program_Module::Cur_SBn != 7 || Program_Module::Cur_SPr != 127) {
            state.SkipWithError("the keystroke did not select F 4 P 128");
            break;
        }
    }
    delete search;
    MIDI_Module::setOutput(nullptr);
    state.counters["target_ms"] = 10;
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QApplication>(argc, argv); }
