/*
 * Starts the whole program against the simulated instrument on a private JACK server, then waits
 * until the editor holds the instrument's gated start program; tests drive the gated window and
 * read what the simulator received. SetUp keeps a fixed order: the simulator and its saved ports
 * come before startUp, and the port search and both MIDI directions must be live before the edit
 * buffer is set. The manual clock then runs past the intro until the two images match. TearDown
 * closes the window, stops the simulator and resets the sequencer, slot, timer, receive and undo
 * state that outlive a test.
 */
#pragma once

// The whole program, started as main() starts it, against the simulated instrument on a private
// JACK server, with both layers gated and every step 0. Include only where the simulator and the
// JACK test server are there.
#include "app/ShellFixture.h"
#include "core/app/Session.h"

#include "support/JackServer.h"
#include "support/ManualTimer.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "Ver2Simulator.h"

#include "app/Startup.h"
#include "core/app/Declaration_Module_Sequencers.h"
#include "controls/QlbBut.h"
#include "controls/SeqGrp_Class.h"
#include "editor/EditX.h"
#include "editor/IntroCon.h"
#include "controls/MenuEdit.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/midi/PortSearch.h"
#include "core/midi/Program_Module.h"
#include "core/midi/Ver2Sysex.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/InitialProgram.h"
#include "core/model/ProgramLayout.h"
#include "core/model/SeqGateClass.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/newUpdateModule.h"
#include "core/model/newUpdateModule_Sequencer.h"
#include "sequencer/SeqCON.h"
#include "sequencer/SeqClass.h"
#include "sequencer/SeqGATE.h"

#include <QAction>
#include <QSaveFile>
#include <QTest>

// Both layers gated, every step 0, under a name of its own. The last two bytes do not travel.
inline QByteArray gatedImage(const QByteArray &name)
{
    QByteArray image = InitialProgram::image();
    for (Layer layer : BothLayers) {
        const int offset = ProgramLayout::LayerSize * layerNumber(layer);
        // Sets the type byte to 0 on each layer.
        image[offset + ProgramLayout::SequencerType] = 0;
        // Clears the 64 step bytes starting at offset 140.
        for (int i = 0; i < 64; ++i)
            image[offset + 140 + i] = 0;
        // Byte 130 is the BPM byte the knob test reads, so it starts from a known 100.
        image[offset + 130] = char(100);
    }
    // The name is padded with spaces, or cut, to exactly 20 bytes; "Gated Steps" has 11 characters
    // and gets 9 spaces.
    image.replace(ProgramLayout::NameA, 20, name.leftJustified(20, ' ', true));
    // Zeroed so that SetUp can compare the editor's received image equal to this one.
    image[2046] = image[2047] = 0;
    return image;
}


class GatedJackFixture : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        MIDI_OSX_Module::setBackendFactory(nullptr); // the real MIDI service: JACK
        MIDI_Module::resetReceiveState();
        // The online timer is bound to the manual clock and moves only when the test advances it.
        N_o_t_e_s::setOnLineTimer(&onLineTimer);

        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        // The port file is written before startUp runs, which comes next.
        ASSERT_NO_FATAL_FAILURE(saveChosenPorts(appFile(QStringLiteral("qlbzuzv2.ini")), sim.outputPortName(), sim.inputPortName()));

        window.reset(App::startUp(App::MidiStart::BeforeWindow, clock.timers()));
        ASSERT_NE(window, nullptr);
        editor = EditX::existing();
        ASSERT_NE(editor, nullptr);
        // Waits until the port search's timer has stopped.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return PortSearch::instance() && !PortSearch::instance()->SearchForIF().isActive(); }, PatienceMs));
        ASSERT_NO_FATAL_FAILURE(waitUntilSimulatorHears(sim, PatienceMs));
        ASSERT_NO_FATAL_FAILURE(waitUntilPortLayerHears(sim, PatienceMs));

        instrumentEdit = startImage();
        sim.setEditBuffer(instrumentEdit);
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        // Advances past the intro display time and close period, with 200 ms before and 100 ms
        // after as a margin.
        clock.advance(200 + IntroCon::IntroDisplayTime + IntroCon::ClosePeriod + 100);
        // For at most PatienceMs/100 rounds, each round waits 100 ms for a message from the editor
        // and advances the manual clock only when none came, until the editor's image equals the
        // instrument's.
        for (int waits = 0; waits < PatienceMs / 100 && edit().image() != instrumentEdit; ++waits) {
            if (!sim.waitForReceived(1, std::chrono::milliseconds(100)))
                clock.advance(100);
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return edit().image() == instrumentEdit; }, PatienceMs));
        (void)receivedUntilNow(sim, PatienceMs);
    }

    void TearDown() override
    {
        if (SeqGATE *w = SeqGATE::existing())
            w->close();
        // Deferred deletes are flushed so that the window is gone before the simulator stops and
        // the shared state is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stopSimulatorOnJack(sim);
        Declaration_Module::sequencers() = {};
        session().slot.Cur_SBn = 0;
        session().slot.Cur_SPr = 0;
        ShellFixture::TearDown();
        N_o_t_e_s::setOnLineTimer(nullptr);
        MIDI_Module::resetReceiveState();
        newUpdateModule::UNDO_PARAM() = UndoClass();
    }

    static V2_program &edit() { return Declaration_Module::EVL_EDIT(); }

    // The program in the instrument's edit buffer at the start, which the editor then receives.
    virtual QByteArray startImage() const { return gatedImage("Gated Steps"); }

    // The window opened from the Sequencer menu of the main window.
    SeqCON *openFromMenu(Layer layer)
    {
        // EXPECT rather than ASSERT is used throughout, because ASSERT can only return from a void
        // function; each failure returns nullptr instead.
        QAction *item = editor->menu()->item(layer == Layer::A ? QStringLiteral("ParametersSequencerA")
                                                        : QStringLiteral("ParametersSequencerB"));
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        SeqGATE *w = SeqGATE::existing();
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        EXPECT_EQ(w->Layer_ID, layer);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w->SeqGE();
    }

    // Waits until the instrument's byte holds the value.
    bool instrumentHas(int index, int value)
    {
        // The byte is read as quint8, so values above 127 compare as written.
        return QTest::qWaitFor([&] { return quint8(sim.editBuffer().at(index)) == value; }, PatienceMs);
    }

    void click(QWidget *w, QPoint at)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    }

    // Every NRPN received so far, as (number, value).
    QList<std::pair<int, int>> nrpns()
    {
        QList<std::pair<int, int>> list;
        QByteArray all;
        for (const QByteArray &m : sim.received())
            all += m;
        // Each NRPN is read as four 3-byte controller messages. The number is byte 2 times 128
        // plus byte 5, and the value is byte 8 times 128 plus byte 11; for example, number 192
        // with value 126 has 1, 64, 0, 126 at those places. A trailing partial group is skipped,
        // and any other message in between shifts the reading.
        for (qsizetype k = 0; k + 11 < all.size(); k += 12)
            list.append({quint8(all[k + 2]) * 128 + quint8(all[k + 5]), quint8(all[k + 8]) * 128 + quint8(all[k + 11])});
        return list;
    }

    JackServer server;
    Ver2Simulator sim;
    // One manual clock drives the program's timers from startUp and the online timer.
    ManualClock clock;
    ManualTimer onLineTimer{clock};
    EditX *editor = nullptr;
    QByteArray instrumentEdit;
};

