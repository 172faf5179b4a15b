// Playing a note from the V-Piano window to the simulated instrument over JACK through the real
// backend: from a key event reaching the window (the computer keyboard's z), or from a mouse
// press on its piano, until the note on has been handed to the MIDI output. Only that is timed;
// each release follows untimed. The notes must reach the instrument, else the figure fails.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "InstrumentOverJack.h"

#include "app/AppPlayingHooks.h"

#include "controls/KeyboardKeys.h"
#include "core/app/Key_Piano_Module.h"
#include "controls/Back_Module.h"
#include "controls/GrandPiano_Class.h"
#include "core/midi/TimerService.h"
#include "tools/VPiano.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace {

VPiano *openPiano()
{
    Back_Module::SetEditBack();
    Key_Piano_Module::MIDI_CH() = 0;
    Key_Piano_Module::MIDIVolume() = 100;
    Key_Piano_Module::octave() = 48;
    KeyboardKeys::install();
    VPiano *piano = VPiano::instance();
    piano->show();
    return piano;
}

// Waits (untimed) until the instrument has heard as many note-ons and note-offs as were played.
void expectHeard(benchmark::State &state, InstrumentOverJack &rig, int notes)
{
    const bool heard = QTest::qWaitFor(
        [&] { return rig.sim.noteOnsReceived() >= notes && rig.sim.noteOffsReceived() >= notes; }, 10000);
    if (!heard || rig.sim.soundingNotes() != 0)
        state.SkipWithError("the notes did not reach the instrument, or one still sounds");
}

void BM_KeyEventToNote(benchmark::State &state)
{
    InstrumentOverJack rig;
    if (!rig.error().isEmpty()) {
        state.SkipWithError(qPrintable(rig.error()));
        return;
    }
    // The status popup and the piano's keys follow the playing as in the program.
    AppPlayingHooks playing(TimerService::qt());
    VPiano *piano = openPiano();
    rig.sim.clearNotes();
    int played = 0;
    for (auto _ : state) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QApplication::sendEvent(piano, &down);
        state.PauseTiming();
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QApplication::sendEvent(piano, &up);
        ++played;
        state.ResumeTiming();
    }
    expectHeard(state, rig, played);
    state.counters["target_ms"] = 1;
}
BENCHMARK(BM_KeyEventToNote)->Unit(benchmark::kMillisecond);

void BM_PianoPressToNote(benchmark::State &state)
{
    InstrumentOverJack rig;
    if (!rig.error().isEmpty()) {
        state.SkipWithError(qPrintable(rig.error()));
        return;
    }
    // The status popup and the piano's keys follow the playing as in the program.
    AppPlayingHooks playing(TimerService::qt());
    VPiano *piano = openPiano();
    GrandPiano_Class *keys = piano->GrandP();
    rig.sim.clearNotes();
    int played = 0;
    const QPointF at(126 * 2 + 18 + 9, 80); // key 26
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, at, keys->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(keys, &press);
        state.PauseTiming();
        QMouseEvent release(QEvent::MouseButtonRelease, at, keys->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(keys, &release);
        ++played;
        state.ResumeTiming();
    }
    expectHeard(state, rig, played);
    state.counters["target_ms"] = 1;
}
BENCHMARK(BM_PianoPressToNote)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runBenchmarks<QApplication>(argc, argv); }

#else

static void BM_KeyEventToNote(benchmark::State &state) { state.SkipWithError("built without the simulated instrument"); }
BENCHMARK(BM_KeyEventToNote);

BENCHMARK_MAIN();

#endif
