// One scripted editing run on the poly sequencer lanes against the simulated instrument on real
// JACK MIDI ports, on both layers: create, transpose by drag, lengthen, shorten, delete, set
// velocities, toggle ties.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "PolyFixture.h"

#include "sequencer/SqS_CapTie_control.h"
#include "sequencer/SqS_Surface_Control.h"
#include "sequencer/SqS_Velocity_Control.h"

#include "support/JackServer.h"
#include "support/FakeMenuPresenter.h"
#include "support/MidiGlobalsGuard.h"
#include "support/Patience.h"
#include "support/SimulatorConnection.h"
#include "support/TempFolders.h"
#include "Ver2Simulator.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// Members are constructed in declaration order and destroyed in reverse, so the temp folders and
// the MIDI globals guard outlive the server, the simulator and the widgets.
class LanesOverJack : public PolyFixture
{
protected:
    void SetUp() override
    {
        PolyFixture::SetUp();
        MIDI_Module::setOutput(nullptr); // the port layer installs the real output
        // ASSERT_NO_FATAL_FAILURE ends SetUp, and with it the test, if starting or connecting
        // failed.
        ASSERT_NO_FATAL_FAILURE(startSimulatorOnJack(server, sim));
        ASSERT_NO_FATAL_FAILURE(connectToSimulator(sim, PatienceMs));
        // Every popup is answered with its first item's tag, or -1 for an empty menu, so
        // right-click create and delete always go ahead.
        presenter.onPopUp = [](const MenuNode &root, int) -> qint64 {
            return root.children.empty() ? -1 : *root.children.front().tag;
        };
        // Wired as the editor wires them.
        QObject::connect(&surf, &SqS_Surface_Control::TieHasChanged,
                         [this](qint64 track, qint64 step, qint64 tie) { ties.Make_Change_Tie(track, step, tie); });
        QObject::connect(&ties, &SqS_CapTie_control::hasChanged, [this](qint64, qint64) { surf.SET_SURFACE(); });
        QObject::connect(&surf, &SqS_Surface_Control::Update, [this](Layer, qint64) { surf.SET_SURFACE(); });
        surf.show();
        vel.show();
        ties.show();
    }

    void TearDown() override
    {
        // The simulator stops before the fixture's own teardown runs.
        stopSimulatorOnJack(sim);
        PolyFixture::TearDown();
    }

    void send(QWidget &w, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
    // One gesture: press, drag through the points, release.
    void gesture(QWidget &w, QList<QPoint> points, Qt::MouseButton button = Qt::LeftButton)
    {
        // points is taken by value, so takeFirst leaves the caller's list alone; a single point
        // makes a plain click.
        const QPoint first = points.takeFirst();
        send(w, QEvent::MouseButtonPress, first.x(), first.y(), button, button);
        QPoint last = first;
        for (const QPoint &p : points) {
            send(w, QEvent::MouseMove, p.x(), p.y(), Qt::NoButton, button);
            last = p;
        }
        send(w, QEvent::MouseButtonRelease, last.x(), last.y(), button, Qt::NoButton);
    }
    void showLayer(Layer layer)
    {
        // All three widgets switch to the layer, and the surface shows 30 steps by 33 rows of 10
        // pixels.
        surf.Layer_ID = vel.Layer_ID = ties.Layer_ID = layer;
        surf.ResizeSurf(900, 330);
        surf.SetPosition(0, 0, 50, true); // notes 77 down to 45
        vel.PaintMe(Sequen_Module::Cur_Track());
        ties.PaintMe(Sequen_Module::Cur_Track());
    }
    // Centre of a note's row and of a step's cell: note 60 gives y (127 - 60 - 50) * 10 + 5 = 175,
    // and step 2 gives x 65.
    static int yOf(int note) { return (127 - note - 50) * 10 + 5; }
    static int xOf(int step) { return step * 30 + 5; }

    static int noteOnsIn(const QList<QByteArray> &messages)
    {
        int count = 0;
        for (const QByteArray &m : messages)
            count += !m.isEmpty() && (quint8(m.at(0)) & 0xF0) == 0x90 ? 1 : 0;
        return count;
    }

    TempFolders folders;
    MidiGlobalsGuard globals;
    JackServer server;
    Ver2Simulator sim;
    SqS_Surface_Control surf;
    SqS_Velocity_Control vel;
    SqS_CapTie_control ties;
    FakeMenuPresenter presenter;
};

TEST_F(LanesOverJack, AnEditingRunOnBothLayersReachesTheInstrument)
{
    // 2048 bytes of (i * 3 + 1) & 0x7F, so every byte stays below 128.
    QByteArray start(2048, '\0');
    for (int i = 0; i < 2048; ++i)
        start[i] = char((i * 3 + 1) & 0x7F);
    edit().SetData(start);
    setLength(Layer::A, 16);
    setLength(Layer::B, 12);
    // Every step of six tracks on both layers becomes note 40 without the tie flag, keeping only
    // bit 7 of its velocity byte.
    for (Layer layer : BothLayers)
        for (int t = 0; t < 6; ++t)
            for (int s = 0; s < 64; ++s)
                put(layer, t, s, 40, byte(velAt(layer, t, s)) & 0x80); // rests, no ties
    // The simulator starts from the same image, so the final comparison sees only what the run
    // sent.
    sim.setEditBuffer(edit().image());

    for (Layer layer : BothLayers) {
        SCOPED_TRACE(layerNumber(layer));
        // Previews sound only on layer B.
        model().PlayNotes_Enabled = layer == Layer::B;
        Sequen_Module::Cur_Track() = 0;
        showLayer(layer);
        (void)receivedUntilNow(sim, PatienceMs);
        auto undoAfter = [&](int before) { return newUpdateModule::UNDO_PARAM().undoCount() - before; };
        int u = newUpdateModule::UNDO_PARAM().undoCount();

        gesture(surf, {QPoint(xOf(2), yOf(60))}, Qt::RightButton); // create C5 on step 3
        EXPECT_EQ(undoAfter(u), 1);
        u = newUpdateModule::UNDO_PARAM().undoCount();
        gesture(surf, {QPoint(xOf(2), yOf(60)), QPoint(xOf(2), yOf(62)), QPoint(xOf(2), yOf(64))}); // transpose
        EXPECT_EQ(undoAfter(u), 1);
        EXPECT_EQ(seq().get_Value_Note(layer, 0, 2), 64);
        u = newUpdateModule::UNDO_PARAM().undoCount();
        // 25 pixels into step 2 is its end edge; dragging to step 6 ties steps 3 to 6, a length of
        // 4.
        gesture(surf, {QPoint(2 * 30 + 25, yOf(64)), QPoint(xOf(6), yOf(64))}); // lengthen to step 7
        EXPECT_EQ(undoAfter(u), 1);
        EXPECT_EQ(seq().get_NoteLength(layer, 0, 2), 4);
        u = newUpdateModule::UNDO_PARAM().undoCount();
        gesture(surf, {QPoint(6 * 30 + 25, yOf(64)), QPoint(xOf(4), yOf(64))}); // shorten to step 5
        EXPECT_EQ(undoAfter(u), 1);
        EXPECT_EQ(seq().get_NoteLength(layer, 0, 2), 2);
        u = newUpdateModule::UNDO_PARAM().undoCount();
        // The press on tied step 3 at y 27 writes 100 to root 2, the move to y 47 writes 80, and
        // both make one undo entry.
        gesture(vel, {QPoint(xOf(3), 27), QPoint(xOf(3), 47)}); // velocity of the note: 100, then 80
        EXPECT_EQ(undoAfter(u), 1);
        EXPECT_EQ(seq().get_Value_Vel(layer, 0, 2), 80);
        u = newUpdateModule::UNDO_PARAM().undoCount();
        // Tying step 5 makes the note cover ties 3 to 5, a length of 3.
        gesture(ties, {QPoint(xOf(5), 10)}); // tie step 6 onto the note
        EXPECT_EQ(undoAfter(u), 1);
        EXPECT_EQ(seq().get_NoteLength(layer, 0, 2), 3);
        u = newUpdateModule::UNDO_PARAM().undoCount();
        gesture(ties, {QPoint(xOf(4), 10)}); // untie step 5: the note ends at step 4
        EXPECT_EQ(undoAfter(u), 1);
        EXPECT_EQ(seq().get_NoteLength(layer, 0, 2), 1);
        u = newUpdateModule::UNDO_PARAM().undoCount();
        surf.SET_SURFACE();
        // Deleting turns root 2 into a rest, velocity 0.
        gesture(surf, {QPoint(xOf(2), yOf(64))}, Qt::RightButton); // delete it
        EXPECT_EQ(undoAfter(u), 1);
        EXPECT_EQ(seq().get_Value_Vel(layer, 0, 2), 0);

        // Everything the run sent has arrived once the marker behind it has.
        const int ons = noteOnsIn(receivedUntilNow(sim, PatienceMs));
        if (layer == Layer::A)
            EXPECT_EQ(ons, 0) << "no preview while the flag is off";
        else
            EXPECT_GT(ons, 0);
    }
    // The simulator applies each message after logging it: wait for the image itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.editBuffer() == edit().image(); }, PatienceMs));
    // Bytes 256 to 1023 no longer match the start pattern.
    EXPECT_NE(edit().image().mid(256, 768), start.mid(256, 768));
}

#endif
