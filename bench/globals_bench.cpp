// The global settings panel in the started program, connected to the simulated instrument over
// JACK: one step of a knob drag (the change shown, the NRPN sent, the panel repainted) and a
// received global dump shown on the panel (from its arrival on the UI thread to the repaint).
#include "core/app/Session.h"
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QApplication>

#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "OffscreenEditor.h"
#include "ToldTexts.h"

#include "support/JackServer.h"
#include "support/MidiShutDown.h"
#include "Ver2Simulator.h"

#include "app/App.h"
#include "core/app/Global_Module_Values.h"
#include "editor/EditX.h"
#include "editor/Glob_Con.h"
#include "editor/Global_Module_Panel.h"
#include "editor/V2_FunctionsModule.h"
#include "editor/VirMainCont.h"
#include "core/midi/MIDI_Module_Ports.h"
#include "core/midi/MIDI_Module_Receive.h"
#include "core/midi/MIDI_OSX_Module.h"
#include "core/midi/MidiInPort.h"
#include "core/midi/MidiService.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointingDevice>

#include <memory>

namespace {

// The program started against the simulated instrument, its global view shown.
struct Connected
{
    std::unique_ptr<JackServer> server;
    std::unique_ptr<Ver2Simulator> sim;
    // What the program tells the user is dropped while the window is open.
    std::unique_ptr<ToldTexts> messages;
    EditX *window = nullptr;
    QString error;
};

qint64 instrumentPort(const QStringList &names, qint64 count, bool last)
{
    qint64 found = -1;
    for (qint64 n = 0; n < count; ++n) {
        if (MIDI_OSX_Module::IsInstrumentPort(names.at(n + 1))) {
            found = n;
            if (!last)
                break;
        }
    }
    return found;
}

void waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool g_connectedMade = false;

Connected &connected()
{
    static Connected c = [] {
        g_connectedMade = true;
        Connected made;
        // The mouse events below need a pointing device; made before the application, it is not
        // the application's child and outlives the device registry at exit.
        QPointingDevice::primaryPointingDevice();
        ensureBenchApplication();
        made.server = std::make_unique<JackServer>();
        if (!made.server->isRunning()) {
            made.error = QStringLiteral("no JACK server: ") + made.server->error();
            return made;
        }
        MidiService::setChoice(MidiService::Choice::JackOnly);
        made.sim = std::make_unique<Ver2Simulator>();
        if (!made.sim->start(&made.error))
            return made;
        QByteArray values(Ver2Simulator::GlobalCount, '\0');
        values[0] = 5;
        values[2] = 1;
        values[16] = 16;
        made.sim->setGlobals(values);
        made.messages = std::make_unique<ToldTexts>();
        made.window = static_cast<EditX *>(App::startUp());
        if (!made.window) {
            made.error = QStringLiteral("the program did not start");
            return made;
        }
        session().ports.MIDI_IN_NUMBER =
            instrumentPort(session().ports.MIDIPORT_IN_NAME, session().ports.MIDIPORT_IN_COUNT, true);
        session().ports.MIDI_OUT_NUMBER =
            instrumentPort(session().ports.MIDIPORT_OUT_NAME, session().ports.MIDIPORT_OUT_COUNT, false);
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
        if (!MIDI_OSX_Module::MIDIOSXPortIN() || session().ports.MIDI_OUT_NUMBER < 0) {
            made.error = QStringLiteral("the instrument's ports were not found");
            return made;
        }
        // The hint would wait for the user; the view is never left here anyway.
        made.window->GlbWarning = [] {};
        QCoreApplication::processEvents();
        // The global view asks for the globals; the connection may need a moment to carry data.
        for (int tries = 0; tries < 50 && Global_Module::MAIN_PAR()[16] != 16; ++tries) {
            V2_FunctionsModule::OrganizeEdit(MainView::Voice);
            V2_FunctionsModule::OrganizeEdit(MainView::Globals);
            waitFor([] { return Global_Module::MAIN_PAR()[16] == 16; }, 200);
        }
        if (Global_Module::MAIN_PAR()[16] != 16)
            made.error = QStringLiteral("the instrument's global dump did not arrive");
        return made;
    }();
    return c;
}

Glob_Con &panel()
{
    return *connected().window->glbC();
}

// Repaints what the last change invalidated, as the event loop does next.
void repaintPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void BM_GlobalKnobDragStep(benchmark::State &state)
{
    Connected &c = connected();
    if (!c.error.isEmpty()) {
        state.SkipWithError(qPrintable(c.error));
        return;
    }
    Glob_Con &p = panel();
    VirMainCont &fine = *Global_Module::MprV[1];
    // The pointer goes between straight up (50) and straight right (81) of the "Fine" knob.
    const QPoint up(100 + 32, 60 + 2);
    const QPoint right(100 + 62, 60 + 32);
    QMouseEvent press(QEvent::MouseButtonPress, up, p.mapToGlobal(up), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p, &press);
    // From the knob's lowest value a drag does not jump across the gap: start from the top.
    QMouseEvent toUp(QEvent::MouseMove, up, p.mapToGlobal(up), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p, &toUp);
    repaintPending();
    bool toRight = true;
    for (auto _ : state) {
        const QPoint to = toRight ? right : up;
        QMouseEvent drag(QEvent::MouseMove, to, p.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QElapsedTimer t;
        t.start();
        QApplication::sendEvent(&p, &drag);
        repaintPending();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        if (fine.xValue != (toRight ? 81 : 50)) {
            state.SkipWithError("the drag did not change the knob");
            break;
        }
        toRight = !toRight;
    }
    // The loop sends far faster than a hand drags, more than a MIDI port carries; once that has
    // passed, one more step must reach the instrument.
    waitFor([] { return false; }, 300);
    const QPoint last = toRight ? right : up;
    QMouseEvent lastStep(QEvent::MouseMove, last, p.mapToGlobal(last), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&p, &lastStep);
    QMouseEvent release(QEvent::MouseButtonRelease, last, p.mapToGlobal(last), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&p, &release);
    waitFor([&c, &fine] { return c.sim->globals().at(1) == char(fine.xValue); }, 5000);
    if (c.sim->globals().at(1) != char(fine.xValue))
        state.SkipWithError("the instrument did not get the change");
}
BENCHMARK(BM_GlobalKnobDragStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GlobalDumpShown(benchmark::State &state)
{
    Connected &c = connected();
    if (!c.error.isEmpty()) {
        state.SkipWithError(qPrintable(c.error));
        return;
    }
    Glob_Con &p = panel();
    // Everything the program does with the dump is timed from its arrival on the UI thread.
    qint64 receiveNs = 0;
    QObject::disconnect(MIDI_OSX_Module::MIDIOSXPortIN(), &MidiInPort::Read, nullptr, nullptr);
    QObject::connect(MIDI_OSX_Module::MIDIOSXPortIN(), &MidiInPort::Read, [&receiveNs](const QByteArray &packet) {
        QElapsedTimer t;
        t.start();
        MIDI_Module::receiveSynthPacket(packet);
        receiveNs += t.nsecsElapsed();
    });
    QByteArray values(Ver2Simulator::GlobalCount, '\0');
    values[2] = 1;
    qint64 coarse = 0;
    double wallMs = 0;
    int iterations = 0;
    for (auto _ : state) {
        coarse = (coarse + 1) % 25;
        values[0] = char(coarse);
        values[16] = char(coarse % 17);
        receiveNs = 0;
        QElapsedTimer wall;
        wall.start();
        c.sim->sendRaw(QByteArray("\xF0\x01\x2F\x0F", 4) + values + char(0xF7));
        waitFor([coarse] { return Global_Module::MAIN_PAR()[0] == coarse; }, 5000);
        if (Global_Module::MAIN_PAR()[0] != coarse) {
            state.SkipWithError("the dump did not arrive");
            break;
        }
        QElapsedTimer paint;
        paint.start();
        repaintPending();
        state.SetIterationTime(double(receiveNs + paint.nsecsElapsed()) / 1e9);
        wallMs += double(wall.nsecsElapsed()) / 1e6;
        ++iterations;
        const QRect box = Global_Module::MprV[16]->rect();
        if (Global_Module::MprV[0]->xValue != coarse
            || p.buffer().copy(box) != Global_Module::MprV[16]->picture().convertToFormat(p.buffer().format())) {
            state.SkipWithError("the panel does not show the dump");
            break;
        }
    }
    if (iterations > 0)
        state.counters["wall_ms"] = wallMs / iterations;
    QObject::disconnect(MIDI_OSX_Module::MIDIOSXPortIN(), &MidiInPort::Read, nullptr, nullptr);
    QObject::connect(MIDI_OSX_Module::MIDIOSXPortIN(), &MidiInPort::Read, &MIDI_Module::receiveSynthPacket);
}
BENCHMARK(BM_GlobalDumpShown)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Closes the window, the instrument and the server while the application still exists.
void closeConnected()
{
    if (!g_connectedMade)
        return;
    Connected &c = connected();
    if (MIDI_OSX_Module::client())
        MidiShutDown::saveAndClose();
    delete c.window;
    c.window = nullptr;
    c.messages.reset();
    if (c.sim)
        c.sim->stop();
    c.sim.reset();
    c.server.reset();
}

} // namespace

#endif

int main(int argc, char **argv)
{
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")
    return runBenchmarks<QApplication>(argc, argv, [] { closeConnected(); });
#else
    return runBenchmarks<QApplication>(argc, argv);
#endif
}
