// The poly sequencer window in the whole program against the simulated instrument, opened from
// "Show Sequencer B": its title and centring, the length bar, one gesture on each lane, the rest
// toggle, the track buttons, undo and redo, and the editor following what the instrument
// reports.
#if __has_include("Ver2Simulator.h") && __has_include("support/JackServer.h")

#include "PolyJackFixture.h"

#include "controls/SQ_ScrollClass.h"
#include "support/FakeSequencerWindows.h"
#include "support/FakeMenuPresenter.h"
#include "core/model/ProgramLayout.h"
#include "sequencer/Sequen_Module.h"
#include "sequencer/SqS_CapTie_control.h"
#include "sequencer/SqS_CapVel_Control.h"
#include "sequencer/SqS_Surface_Control.h"
#include "sequencer/SqS_Velocity_Control.h"

#include <QMouseEvent>
#include <QScopeGuard>
#include <QWheelEvent>

#include <optional>

namespace {

constexpr int LayerB = ProgramLayout::LayerSize;
constexpr int Poly = 256;
constexpr int Column = 30; // every lane's step width
constexpr int Row = 10;    // the note surface's row height

// Layer B's notes reach 72 at most within its 16 steps; step 3 stays a rest, step 15 has
// velocity 90.
QByteArray highestSeventyTwo()
{
    QByteArray image = polyImage("Poly B");
    for (int t = 0; t < 6; ++t)
        for (int s = 0; s < 64; ++s)
            image[LayerB + Poly + 128 * t + s] = char(50 + (3 * t + s) % 23 + (s == 5 ? 128 : 0));
    return image;
}

} // namespace

class PolyWindowOverJack : public PolyJackFixture
{
protected:
    QByteArray startImage() const override { return highestSeventyTwo(); }

    void SetUp() override
    {
        PolyJackFixture::SetUp();
        // The surface's contextual menu answers with its first item. Made over the start-up's
        // real presenter, and taken away before it.
        presenter.emplace();
        presenter->onPopUp = [](const MenuNode &root, int) -> qint64 {
            return root.children.empty() ? -1 : *root.children.front().tag;
        };
    }
    void TearDown() override
    {
        presenter.reset();
        PolyJackFixture::TearDown();
    }

    static SeqPolyClass &seq() { return *Declaration_Module::EVL_SEQ; }

    // Layer B's length as the instrument holds it: the run of set bits of track 1 from step 0.
    int instrumentLength()
    {
        const QByteArray image = sim.editBuffer();
        int n = 0;
        while (n < 64 && (quint8(image.at(LayerB + Poly + 64 + n)) & 0x80))
            ++n;
        return n;
    }
    // NRPNs among what reached the instrument since the last look.
    int nrpnCount()
    {
        int n = 0;
        for (const QByteArray &m : received())
            for (qsizetype k = 0; k + 2 < m.size(); k += 3)
                n += (quint8(m.at(k)) & 0xF0) == 0xB0 && quint8(m.at(k + 1)) == 38;
        return n;
    }
    int editDumps()
    {
        int n = 0;
        for (const QByteArray &m : received())
            n += isEditDump(m);
        return n;
    }
    bool instrumentMatches()
    {
        return QTest::qWaitFor([this] { return sim.editBuffer() == edit().image(); }, PatienceMs);
    }

    static void send(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // One gesture: press, drag through the points, release.
    static void gesture(QWidget *w, QList<QPoint> points, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint first = points.takeFirst();
        send(w, QEvent::MouseButtonPress, first, button, button);
        QPoint last = first;
        for (const QPoint &p : points) {
            send(w, QEvent::MouseMove, p, Qt::NoButton, button);
            last = p;
        }
        send(w, QEvent::MouseButtonRelease, last, button, Qt::NoButton);
    }
    static int xOf(qint64 step, qint64 left) { return int(step - left) * Column + 5; }
    static int yOf(SqS_Surface_Control *surf, int note) { return int(127 - note - surf->pTop) * Row + 5; }

    std::optional<FakeMenuPresenter> presenter;
};

TEST_F(PolyWindowOverJack, LayerBTitleCentringLengthBarTracksUndoAndRedo)
{
    seqPOLY *w = openPoly(Layer::B);
    ASSERT_NE(w, nullptr);
    SeqEditCon *e = w->SeqPE();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Poly Sequencer Layer B"));
    EXPECT_EQ(e->SqS_Surf()->pTop, 55);
    SQ_ScrollClass *bar = e->Scr_Len();
    ASSERT_EQ(bar->Value, 15);
    (void)received();

    // A click on the left arrow, a held right arrow and a wheel turn: each new value sends the
    // 64 length steps; each gesture is one undo step "Sequencer Lenght".
    const int steps = newUpdateModule::UNDO_PARAM().undoCount();
    const QPoint left(5, bar->height() / 2);
    const QPoint right(bar->width() - 5, bar->height() / 2);
    click(bar, left);
    EXPECT_EQ(bar->Value, 14);
    EXPECT_EQ(nrpnCount(), 64);
    EXPECT_TRUE(QTest::qWaitFor([this] { return instrumentLength() == 15; }, PatienceMs));
    QTest::mousePress(bar, Qt::LeftButton, {}, right);
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->Value >= 17; }, PatienceMs));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, right);
    const qint64 held = bar->Value;
    EXPECT_EQ(nrpnCount(), 64 * (held - 14));
    EXPECT_TRUE(QTest::qWaitFor([&] { return instrumentLength() == held + 1; }, PatienceMs));
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), steps + 2);
    QWheelEvent wheel(QPointF(bar->width() / 2, 5), bar->mapToGlobal(QPointF(bar->width() / 2, 5)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    const qint64 turned = bar->Value;
    EXPECT_NE(turned, held);
    EXPECT_EQ(nrpnCount(), 64 * qAbs(turned - held));
    EXPECT_TRUE(QTest::qWaitFor([&] { return instrumentLength() == turned + 1; }, PatienceMs));
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), steps + 3);
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().UndoText, QStringLiteral("Undo Sequencer Lenght"));

    // Track buttons 1-6 choose the current track and light only its button.
    for (int t : {3, 5, 0}) {
        QlbBut *button = e->TRKcapAt(t);
        click(button, button->rect().center());
        EXPECT_EQ(Sequen_Module::Cur_Track(), t);
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(e->TRKcapAt(k)->Value, k == t);
            EXPECT_EQ(e->TRKcapAt(k)->BackColorOn, k == t ? QColor(0x80, 0x80, 0x80) : QColor(0, 0, 0));
            EXPECT_EQ(e->TRKcapAt(k)->ForeColorOn, k == t ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0));
        }
    }

    // Undo sends the edit buffer back as one dump and reloads the editor; redo the same forward.
    (void)received();
    newUpdateModule::UNDO_PARAM().Function_Undo();
    EXPECT_EQ(bar->Value, held);
    EXPECT_TRUE(QTest::qWaitFor([&] { return instrumentLength() == held + 1; }, PatienceMs));
    EXPECT_EQ(editDumps(), 1);
    newUpdateModule::UNDO_PARAM().Function_Redo();
    EXPECT_EQ(bar->Value, turned);
    EXPECT_TRUE(QTest::qWaitFor([&] { return instrumentLength() == turned + 1; }, PatienceMs));
    EXPECT_EQ(editDumps(), 1);
    EXPECT_EQ(e->SqS_Surf()->pTop, 55) << "a reload keeps the view";
    EXPECT_TRUE(instrumentMatches());
}

TEST_F(PolyWindowOverJack, OneGestureOnEachLaneAndTheRestToggle)
{
    seqPOLY *w = openPoly(Layer::B);
    ASSERT_NE(w, nullptr);
    SeqEditCon *e = w->SeqPE();
    SqS_Surface_Control *surf = e->SqS_Surf();
    Sequen_Module::Cur_Track() = 0;
    e->SetCurTrackButtons();
    e->SetTracks();
    auto undoSteps = [] { return newUpdateModule::UNDO_PARAM().undoCount(); };

    // The surface: a right click on the rest of step 4 creates note 60 there.
    int u = undoSteps();
    gesture(surf, {QPoint(xOf(3, surf->pLeft), yOf(surf, 60))}, Qt::RightButton);
    EXPECT_EQ(undoSteps(), u + 1);
    EXPECT_EQ(seq().get_Value_Note(Layer::B, 0, 3), 60);
    EXPECT_GT(seq().get_Value_Vel(Layer::B, 0, 3), 0);

    // The velocity lane: a drag on step 8 ends at 80.
    SqS_Velocity_Control *vel = e->SqS_Vel();
    u = undoSteps();
    gesture(vel, {QPoint(xOf(7, vel->pLeft), 27), QPoint(xOf(7, vel->pLeft), 47)});
    EXPECT_EQ(undoSteps(), u + 1);
    EXPECT_EQ(seq().get_Value_Vel(Layer::B, 0, 7), 80);

    // The tie row: step 9 tied onto step 8.
    SqS_CapTie_control *ties = e->SqS_CapT();
    ASSERT_FALSE(seq().is_Tie(Layer::B, 0, 8));
    u = undoSteps();
    gesture(ties, {QPoint(xOf(8, ties->pLeft), 10)});
    EXPECT_EQ(undoSteps(), u + 1);
    EXPECT_TRUE(seq().is_Tie(Layer::B, 0, 8));

    // The caption row: velocity 90 becomes a rest and comes back as 90.
    SqS_CapVel_Control *captions = e->SqS_CapV();
    const QPoint step16(xOf(15, captions->pLeft), captions->height() / 2);
    ASSERT_EQ(seq().get_Value_Vel(Layer::B, 0, 15), 90);
    u = undoSteps();
    gesture(captions, {step16});
    EXPECT_EQ(seq().get_Value_Vel(Layer::B, 0, 15), 0);
    gesture(captions, {step16});
    EXPECT_EQ(seq().get_Value_Vel(Layer::B, 0, 15), 90);
    EXPECT_EQ(undoSteps(), u + 2);
    // A rest never toggled before comes back as 100: step 4 of track 2.
    QlbBut *track2 = e->TRKcapAt(1);
    click(track2, track2->rect().center());
    ASSERT_EQ(Sequen_Module::Cur_Track(), 1);
    ASSERT_EQ(seq().get_Value_Vel(Layer::B, 1, 3), 0);
    gesture(captions, {QPoint(xOf(3, captions->pLeft), captions->height() / 2)});
    EXPECT_EQ(seq().get_Value_Vel(Layer::B, 1, 3), 100);

    EXPECT_TRUE(instrumentMatches());
}

TEST_F(PolyWindowOverJack, TheEditorFollowsWhatTheInstrumentReports)
{
    seqPOLY *w = openPoly(Layer::B);
    ASSERT_NE(w, nullptr);
    SeqEditCon *e = w->SeqPE();
    SQ_ScrollClass *bar = e->Scr_Len();
    ASSERT_EQ(bar->Value, 15);

    // Count the reloads the drains ask for, and let them through.
    QList<qint64> reloads;
    FakeSequencerWindows windows;
    SequencerWindows *shown = windows.before();
    ASSERT_NE(shown, nullptr);
    windows.polySequenceReceived = [&reloads, shown](Layer layer) {
        reloads << layerNumber(layer);
        shown->PolySequenceReceived(layer);
    };


    // The editor's own edits do not come back as reloads.
    seq().Send_Sequencer_Note(Layer::B, 2, 4, 61);
    ASSERT_TRUE(QTest::qWaitFor([this] { return quint8(sim.editBuffer().at(LayerB + Poly + 256 + 4)) == 61; }, PatienceMs));
    EXPECT_TRUE(reloads.isEmpty());

    // Step 10 of track 1 leaves the sequence on the instrument: the editor shows 9 steps.
    const int velocity10 = LayerB + Poly + 64 + 9;
    sim.turnParameter(int(Ver_2_Module::ParV[velocity10]->NRPN), 60);
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->Value == 8; }, PatienceMs));
    EXPECT_EQ(reloads, QList<qint64>{1});
    // A tie received on the shown track reaches the tie row's cell.
    ASSERT_EQ(Sequen_Module::Cur_Track(), 0);
    SqS_CapTie_control *ties = e->SqS_CapT();
    const QRect cell7((6 - ties->pLeft) * Column, 0, Column, ties->BackGround.height());
    const QImage untied = ties->BackGround.copy(cell7);
    const int note7 = LayerB + Poly + 6;
    sim.turnParameter(int(Ver_2_Module::ParV[note7]->NRPN), quint8(edit().byteAt(note7)) | 0x80);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloads.size() == 2; }, PatienceMs));
    EXPECT_TRUE(seq().is_Tie(Layer::B, 0, 6));
    EXPECT_NE(ties->BackGround.copy(cell7), untied);
    // Layer A's steps change nothing in a window showing layer B.
    sim.turnParameter(int(Ver_2_Module::ParV[Poly + 7]->NRPN), 99);
    ASSERT_TRUE(QTest::qWaitFor([] { return edit().byteAt(Poly + 7) == 99; }, PatienceMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloads.size() == 3; }, PatienceMs));
    EXPECT_EQ(reloads.last(), 0);
    EXPECT_EQ(bar->Value, 8);

    // A program received from the instrument reloads the editor; the view stays where it was.
    e->ScrollSurf(30);
    ASSERT_EQ(e->SqS_Surf()->pTop, 30);
    QByteArray slot = polyImage("Poly In A Slot");
    for (int s = 0; s < 64; ++s)
        slot[LayerB + Poly + 64 + s] = char(70 + (s < 6 ? 128 : 0)); // 6 steps
    const QByteArray kept = Declaration_Module::V2_PROG()[2][9].image();
    const auto putBack = qScopeGuard([kept] { Declaration_Module::V2_PROG()[2][9].SetData(kept); });
    Declaration_Module::V2_PROG()[2][9].SetData(slot);
    sim.setProgram(2, 9, slot);
    sim.selectProgram(2, 9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit().image() == slot; }, PatienceMs));
    EXPECT_EQ(bar->Value, 5);
    EXPECT_EQ(e->SqS_Surf()->pTop, 30);
    EXPECT_TRUE(instrumentMatches());
}

#endif
