// What the user waits for in the banks view: filling a list, a category fill over the whole
// store, repainting a visible bank list in each row style, one scroll step with its repaint,
// and the exchange of two bank programs with its two dumps over JACK to the simulated
// instrument. Targets: fill 128 rows <= 0.5 ms; Populate_Cat over 1024 slots <= 2 ms; repaint
// of one 230 x 376 list <= 2 ms in every style; a scroll step with its repaint <= 2 ms;
// Exchange_Execute <= 0.5 ms. Each figure is reported beside its target (target_ms).
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "OffscreenEditor.h"

#include "core/app/Bank_Module.h"
#include "core/app/Declaration_Module.h"
#include "core/app/NewLibrary_Module.h"
#include "core/app/Session.h"
#include "banks/BankLista_cont.h"
#include "controls/List_Box_Class.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScrollBar>

namespace {

// A banks panel of the started program's kind, 400 pixels high as in the banks view of a
// 1024 x 500 window: its lists are 230 x 376. Shown offscreen, painted from the loaded store.
BankLista_cont *banksPanel(benchmark::State &state)
{
    if (!offscreenEditor()) {
        state.SkipWithError("the program did not start");
        return nullptr;
    }
    static BankLista_cont *panel = [] {
        auto *p = new BankLista_cont;
        p->resize(960, 400);
        p->show();
        QCoreApplication::processEvents();
        return p;
    }();
    if (!panel->isVisible() || panel->PgGrid(1)->size() != QSize(230, 376)) {
        state.SkipWithError("the bank list is not showing at 230 x 376");
        return nullptr;
    }
    return panel;
}

void BM_FillBankList(benchmark::State &state)
{
    if (!offscreenEditor()) {
        state.SkipWithError("the program did not start");
        return;
    }
    List_Box_Class list;
    list.resize(230, 376);
    for (auto _ : state) {
        list.Populate_Bank(3);
        benchmark::DoNotOptimize(list.ListCount());
    }
    if (list.ListCount() != 128)
        state.SkipWithError("the list does not hold 128 rows");
    state.counters["target_ms"] = 0.5;
}
BENCHMARK(BM_FillBankList)->Unit(benchmark::kMillisecond);

void BM_PopulateCat(benchmark::State &state)
{
    if (!offscreenEditor()) {
        state.SkipWithError("the program did not start");
        return;
    }
    // Every eighth program of the store in category 5.
    for (int b = 0; b < 8; ++b)
        for (int p = 0; p < 128; ++p)
            Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].setByteAt(ProgramLayout::CategoryByte, p % 8 == 0 ? 5 : 6);
    List_Box_Class list;
    list.resize(230, 376);
    for (auto _ : state) {
        list.Populate_Cat(5);
        benchmark::DoNotOptimize(list.ListCount());
    }
    if (list.ListCount() != 128)
        state.SkipWithError("the category fill found the wrong programs");
    state.counters["target_ms"] = 2;
}
BENCHMARK(BM_PopulateCat)->Unit(benchmark::kMillisecond);

// The repaint of one visible list of the banks view, 230 x 376, in the style of the mode.
void BM_RepaintBankList(benchmark::State &state)
{
    BankLista_cont *panel = banksPanel(state);
    if (!panel)
        return;
    const int mode = int(state.range(0));
    NewLibrary_Module::Change_List_View_Mode(mode);
    List_Box_Class *list = panel->PgGrid(1);
    QCoreApplication::processEvents();
    if (!list->isVisible()) {
        state.SkipWithError("the list is not showing");
        return;
    }
    for (auto _ : state)
        list->viewport()->repaint();
    state.counters["target_ms"] = 2;
    NewLibrary_Module::Change_List_View_Mode(0);
}
BENCHMARK(BM_RepaintBankList)->Arg(0)->Arg(1)->Arg(2)->ArgName("mode")->Unit(benchmark::kMillisecond);

// One step of the list's scroll bar (a wheel notch or an arrow) and the repaint it brings, as
// the event loop does it: the rows that move are shifted, the row that comes in is painted.
void BM_ScrollStep(benchmark::State &state)
{
    BankLista_cont *panel = banksPanel(state);
    if (!panel)
        return;
    List_Box_Class *list = panel->PgGrid(2);
    QScrollBar *bar = list->verticalScrollBar();
    QCoreApplication::processEvents();
    if (bar->maximum() <= 0) {
        state.SkipWithError("the list does not scroll");
        return;
    }
    int step = 1;
    for (auto _ : state) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < 0)
            step = -step;
        bar->setValue(bar->value() + step);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    state.counters["target_ms"] = 2;
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

// The exchange's own work (two copies, two dumps built, two slots written, two list
// refreshes) with no MIDI output installed: what is left when the port's cost is taken out.
void BM_Exchange_Execute_NoPort(benchmark::State &state)
{
    if (!offscreenEditor()) {
        state.SkipWithError("the program did not start");
        return;
    }
    const QByteArray a = Declaration_Module::V2_PROG()[1][5].image();
    int exchanges = 0;
    for (auto _ : state) {
        Bank_Module::Exchange_SetSource_A(1, 5);
        Bank_Module::Exchange_SetSource_B(7, 9);
        Bank_Module::Exchange_Execute();
        ++exchanges;
    }
    session().exchange.EXCH_ENA = false;
    if (exchanges % 2 == 1 && Declaration_Module::V2_PROG()[7][9].image() != a)
        state.SkipWithError("the store does not hold the exchanged programs");
    state.counters["target_ms"] = 0.5;
}
BENCHMARK(BM_Exchange_Execute_NoPort)->Unit(benchmark::kMillisecond);

} // namespace

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "support/JackServer.h"
#include "support/MidiShutDown.h"
#include "Ver2Simulator.h"

#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiService.h"

#include <QElapsedTimer>

namespace {

qint64 instrumentPort(const QStringList &names, qint64 count)
{
    for (qint64 n = 0; n < count; ++n)
        if (MIDI_OSX_Module::IsInstrumentPort(names.at(n + 1)))
            return n;
    return -1;
}

// The exchange of U1 program 5 with F3 program 9: both slots swapped and both dumps sent to
// the simulated instrument through the real JACK port.
void BM_Exchange_Execute(benchmark::State &state)
{
    if (!offscreenEditor()) {
        state.SkipWithError("the program did not start");
        return;
    }
    JackServer server;
    if (!server.isRunning()) {
        state.SkipWithError(qPrintable(QStringLiteral("no JACK server: ") + server.error()));
        return;
    }
    MIDI_OSX_Module::setBackendFactory(nullptr);
    MidiService::setChoice(MidiService::Choice::JackOnly);
    Ver2Simulator sim;
    QString error;
    if (!sim.start(&error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    session().ports.MIDI_IN_NUMBER = instrumentPort(session().ports.MIDIPORT_IN_NAME, session().ports.MIDIPORT_IN_COUNT);
    session().ports.MIDI_OUT_NUMBER = instrumentPort(session().ports.MIDIPORT_OUT_NAME, session().ports.MIDIPORT_OUT_COUNT);
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    if (session().ports.MIDI_OUT_NUMBER < 0) {
        state.SkipWithError("the instrument's ports were not found");
        return;
    }
    QByteArray a = Declaration_Module::V2_PROG()[0][5].image();
    QByteArray b = Declaration_Module::V2_PROG()[6][9].image();
    int exchanges = 0;
    for (auto _ : state) {
        Bank_Module::Exchange_SetSource_A(0, 5);
        Bank_Module::Exchange_SetSource_B(6, 9);
        Bank_Module::Exchange_Execute();
        ++exchanges;
        state.PauseTiming();
        session().exchange.EXCH_ENA = false;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Every exchange wrote two slots: the instrument ends with the store's images.
    QElapsedTimer wait;
    wait.start();
    const QByteArray u1p5 = Declaration_Module::V2_PROG()[0][5].image().left(2046);
    while (sim.program(0, 5).left(2046) != u1p5 && wait.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (sim.program(0, 5).left(2046) != u1p5)
        state.SkipWithError("the instrument did not receive the exchanged programs");
    const bool swapped = exchanges % 2 == 1;
    if (Declaration_Module::V2_PROG()[0][5].image() != (swapped ? b : a))
        state.SkipWithError("the store does not hold the exchanged programs");
    state.counters["target_ms"] = 0.5;
    MidiShutDown::saveAndClose();
    sim.stop();
    MidiService::setChoice(MidiService::Choice::AlsaThenJack);
}
BENCHMARK(BM_Exchange_Execute)->Unit(benchmark::kMillisecond);

} // namespace

#endif

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv, [] { closeOffscreenEditor(); });
}
