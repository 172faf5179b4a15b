// The poly sequencer window offscreen: opening for a poly layer from the sequencer command, its
// title and centring, reloads on a displayed program, bounds kept from one close to the next
// opening, and pictures of both layers for review.
#include "PolyWindowFixture.h"

#include "core/model/newUpdateModule_Sequencer.h"
#include "core/app/Declaration_Module_Sequencers.h"
#include "controls/SQ_ScrollClass.h"
#include "core/model/ProgramDisplayViews.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SeqGFun.h"
#include "sequencer/SqS_Surface_Control.h"
#include "sequencer/seqPOLY.h"
#include "support/FakeSequencerWindows.h"


#include <QDir>
#include <QTest>

class SeqPolyWindow : public PolyWindowFixture
{
};

TEST_F(SeqPolyWindow, OpensForAPolyLayerCentredOnItsHighestNote)
{
    // Only notes within the length of 16 count: the note 90 on step 20 lies past the sequence, so
    // 72 is the highest note the editor centres on (pTop 55), and the length scroller shows 15,
    // the last step.
    setLength(Layer::B, 16);
    note(Layer::B, 0, 0, 60);
    note(Layer::B, 3, 5, 72);
    note(Layer::B, 2, 20, 90); // after the sequence
    newUpdateModule::ShowSequencer(Layer::B);
    seqPOLY *w = seqPOLY::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Seqen_Module::SeqWin_P_ON());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Poly Sequencer Layer B"));
    // The window is the editor's 920 x 700 plus the menu bar, with its height fixed and its width
    // allowed up to 3200.
    EXPECT_EQ(w->size(), QSize(920, 700 + w->menuBarHeight()));
    EXPECT_EQ(w->maximumHeight(), 700 + w->menuBarHeight());
    EXPECT_EQ(w->maximumWidth(), 3200);
    SeqEditCon *e = w->SeqPE();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->geometry(), QRect(0, w->menuBarHeight(), 920, 700));
    EXPECT_EQ(e->Layer_ID, Layer::B);
    EXPECT_EQ(e->SqS_Surf()->Layer_ID, Layer::B);
    EXPECT_EQ(e->title(), QStringLiteral("LAYER B"));
    EXPECT_EQ(e->SqS_Surf()->pTop, 55);
    EXPECT_EQ(e->Scr_Len()->Value, 15);

    // A displayed program reloads the editor without re-centring it or changing the title.
    e->ScrollSurf(30);
    // Display_Sound reloads after the length changes to 8: the scroller follows to 7 while the
    // scroll position of 30 stays.
    setLength(Layer::B, 8);
    edit().Display_Sound();
    EXPECT_EQ(e->Scr_Len()->Value, 7);
    EXPECT_EQ(e->SqS_Surf()->pTop, 30);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Poly Sequencer Layer B"));

    // Keys are taken by the window, used or not.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QApplication::sendEvent(w, &key);
    EXPECT_TRUE(key.isAccepted());
}

TEST_F(SeqPolyWindow, AGatedLayerDoesNotOpenIt)
{
    // With byte 139 of the edit image at 0, asking for layer A reaches the fake's gated-sequencer
    // hook with layer number 0 instead of opening this window.
    edit().setByteAt(139, 0);
    // The gated window is asked for instead (not made here).
    QList<qint64> gated;
    FakeSequencerWindows windows;
    windows.showGatedSequencer = [&](Layer layer) { gated << layerNumber(layer); };
    newUpdateModule::ShowSequencer(Layer::A);
    EXPECT_EQ(gated, QList<qint64>{0});
    EXPECT_EQ(seqPOLY::existing(), nullptr);
    EXPECT_FALSE(Seqen_Module::SeqWin_P_ON());
    // A displayed program never makes the window.
    edit().Display_Sound();
    EXPECT_EQ(seqPOLY::existing(), nullptr);
}

TEST_F(SeqPolyWindow, ShowingClosesAnOpenGatedFunctionsWindow)
{
    // SeqGFun::instance() creates the gated functions window; showing the poly window must close
    // it, and the posted deferred deletes are run so its deletion completes within the test.
    ASSERT_NE(SeqGFun::instance(), nullptr);
    newUpdateModule::ShowSequencer(Layer::A);
    ASSERT_NE(seqPOLY::existing(), nullptr);
    EXPECT_EQ(SeqGFun::existing(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SeqPolyWindow, ClosingKeepsTheBoundsForTheNextOpening)
{
    newUpdateModule::ShowSequencer(Layer::A);
    seqPOLY *w = seqPOLY::existing();
    ASSERT_NE(w, nullptr);
    // Resizing the window resizes the editor with it, less the menu bar's height.
    const QRect moved(40, 50, 1400, 500);
    w->setGeometry(moved);
    EXPECT_EQ(w->SeqPE()->size(), QSize(1400, 500 - w->menuBarHeight()));
    bool closedFunctions = false;
    // With SeqPFun_Win set, closing must call ClosePolyFunctions; the flag is cleared again right
    // after the close.
    w->ClosePolyFunctions = [&] { closedFunctions = true; };
    Declaration_Module::sequencers().SeqPFun_Win = true;
    w->close();
    Declaration_Module::sequencers().SeqPFun_Win = false;
    EXPECT_TRUE(closedFunctions);
    EXPECT_FALSE(Seqen_Module::SeqWin_P_ON());
    EXPECT_EQ(seqPOLY::existing(), nullptr);
    // The stored bounds are the window's whole 1400 x 500, and the next opening, even for the
    // other layer, takes that size.
    EXPECT_EQ(Sequen_Module::polyEditorState().SeqGP_Width, 1400);
    EXPECT_EQ(Sequen_Module::polyEditorState().SeqGP_Height, 500);

    newUpdateModule::ShowSequencer(Layer::B);
    seqPOLY *again = seqPOLY::existing();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->geometry().size(), moved.size());
    EXPECT_EQ(again->SeqPE()->width(), 1400);
    EXPECT_EQ(again->windowTitle(), QStringLiteral("Poly Sequencer Layer B"));
}

TEST_F(SeqPolyWindow, PicturesOfBothLayers)
{
    for (Layer layer : BothLayers) {
        setLength(layer, layer == Layer::A ? 16 : 24);
        for (int track = 0; track < 6; ++track) {
            for (int s = track; s < 24; s += 3 + track)
                note(layer, track, s, 58 + 3 * track + (s % 5), 40 + 12 * track, false);
        }
        note(layer, 1, 2, 66, 110);
        note(layer, 1, 3, 66, 110, true);
    }
    // Pictures go to a screenshots folder under the test build directory, one per layer; each
    // layer gets its own length and scattered notes per track, with a tied pair on track index 1.
    const QString dir = QStringLiteral(CORVANEL_TEST_BINARY_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    for (Layer layer : BothLayers) {
        newUpdateModule::ShowSequencer(layer);
        seqPOLY *w = seqPOLY::existing();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        Sequen_Module::SetCurTrack(layer == Layer::A ? 0 : 2);
        const QImage picture = w->grab().toImage();
        EXPECT_EQ(picture.size(), QSize(920, 700 + w->menuBarHeight()));
        EXPECT_TRUE(picture.save(dir + (layer == Layer::A ? "/poly-sequencer-a.png" : "/poly-sequencer-b.png")));
        // The editor covers the window: its panel texture, not the window's fill, shows.
        EXPECT_NE(picture.pixel(300, w->menuBarHeight() + 8) & 0xFFFFFF, seqPOLY::Background);
    }
}
