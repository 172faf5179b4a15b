// The gated sequencer window and its panel: geometry, opening for a layer, the reload roads, the
// RESET, FUNCTIONS, EDIT and MODE buttons, and what a closed window leaves alone.
#include "SequencerFixture.h"

#include "controls/QlbBut.h"
#include "controls/SeqGrp_Class.h"
#include "sequencer/RunGTClass.h"
#include "sequencer/SeqEdit.h"
#include "support/FakeMenuPresenter.h"
#include "support/FakeSequencerWindows.h"

#include <QKeyEvent>
#include <QApplication>
#include <QLabel>

using GatedWindow = SequencerFixture;

// The content area is 920 x 700 below the menu bar, and the panel fills it. Width is capped at
// 920, so a request for 2000 gives 920; the panel follows the window, but the strips inside it
// keep their places.
TEST_F(GatedWindow, OpensAtItsSizeWithThePanelCoveringIt)
{
    SeqGATE *w = open(Layer::A);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Seqen_Module::SeqWin_G_ON());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Gated Sequencer Layer A"));
    // The application menu bar sits above the 920 x 700 content area, which the panel covers.
    const int bar = w->menuBarHeight();
    EXPECT_GT(bar, 0);
    EXPECT_EQ(w->size(), QSize(920, 700 + bar));
    EXPECT_EQ(w->SeqGE()->geometry(), QRect(0, bar, 920, 700));
    EXPECT_TRUE(w->SeqGE()->isVisible());
    EXPECT_EQ(w->maximumWidth(), 920);
    EXPECT_EQ(w->minimumSize(), QSize(64, 64 + bar));
    w->resize(500, 400);
    EXPECT_EQ(w->SeqGE()->geometry(), QRect(0, bar, 500, 400 - bar));
    w->resize(2000, 400);
    EXPECT_EQ(w->width(), 920);
    EXPECT_EQ(w->SeqGE()->geometry(), QRect(0, bar, 920, 400 - bar));
    EXPECT_EQ(w->SeqGE()->SeqC(0)->geometry(), QRect(181, 24, 458, 140)) << "nothing follows the size";
    // Asked again, the one window is re-targeted in place.
    w->move(40, 50);
    const QRect before = w->geometry();
    EXPECT_EQ(open(Layer::B), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Gated Sequencer Layer B"));
    EXPECT_EQ(w->geometry(), before);
}

TEST_F(GatedWindow, EveryPanelControlSitsWhereItBelongs)
{
    SeqCON *p = open(Layer::A)->SeqGE();
    struct Place
    {
        QWidget *control;
        QRect bounds;
    };
    // Five controls are fixed and four tracks add six each, giving 29. Track t starts at 24 + 170
    // × t. Its running strip sits in the 6 pixels just above it.
    QList<Place> places{{p->LayT(), {15, 24, 40, 32}},
                        {p->StaticText1(), {15, 12, 40, 12}},
                        {p->But_Mode(), {15, 72, 40, 18}},
                        {p->SGrp(11), {674, 12, 224, 166}},
                        {p->SGrp(94), {736, 190, 100, 36}}};
    for (int t = 0; t < 4; ++t) {
        const int top = 24 + 170 * t;
        places << Place{p->SeqC(t), {181, top, 458, 140}} << Place{p->RunGT(t), {181, top - 6, 458, 6}}
               << Place{p->SGrp(90 + t), {79, top + 6, 90, 36}}
               // The row buttons take a height of 17 with their style when they open.
               << Place{p->But_R(t), {90, top + 60, 74, 17}} << Place{p->But_F(t), {90, top + 84, 74, 17}}
               << Place{p->But_E(t), {90, top + 108, 74, 17}};
        EXPECT_EQ(p->SeqC(t)->SeqIndex, t);
        EXPECT_EQ(p->SeqC(t)->StepWidth, 28);
    }
    ASSERT_EQ(places.size(), 29);
    for (const Place &pl : places) {
        ASSERT_NE(pl.control, nullptr);
        EXPECT_EQ(pl.control->geometry(), pl.bounds) << pl.bounds.x() << "," << pl.bounds.y();
        EXPECT_EQ(pl.control->parentWidget(), p);
    }
    // Group 12 and strip 4 lie past the made controls, and their lookups return nullptr.
    EXPECT_EQ(p->SGrp(12), nullptr);
    EXPECT_EQ(p->SeqC(4), nullptr);
    // Texts and colours as they open.
    EXPECT_EQ(p->LayT()->text(), QStringLiteral("A"));
    EXPECT_EQ(p->StaticText1()->text(), QStringLiteral("Layer"));
    EXPECT_EQ(p->LayT()->palette().color(QPalette::WindowText), QColor(0xDC, 0xBA, 0x45));
    EXPECT_EQ(p->StaticText1()->palette().color(QPalette::WindowText), QColor(0xE5, 0xE5, 0xE5));
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(p->But_R(t)->Caption, QStringLiteral("RESET"));
        EXPECT_EQ(p->But_F(t)->Caption, QStringLiteral("FUNCTIONS"));
        EXPECT_EQ(p->But_E(t)->Caption, QStringLiteral("EDIT"));
        EXPECT_EQ(p->But_R(t)->CommandFlag, QlbBut::NoCommand);
    }
    EXPECT_EQ(p->But_Mode()->Caption, QStringLiteral("MODE"));
    // The running-step strips stay idle: a light line over a dark bar.
    const QImage runner = p->RunGT(2)->BUFF;
    EXPECT_EQ(runner.size(), QSize(458, 6));
    EXPECT_EQ(runner.pixel(200, 1) & 0xFFFFFF, 0xE9E9E9u);
    EXPECT_EQ(runner.pixel(200, 4) & 0xFFFFFF, 0x2A2A2Au);
}

TEST_F(GatedWindow, ALayerShowsItsStepsAndParameters)
{
    // Layer A steps (bytes 140 to 203) hold i, and layer B steps (bytes 1164 to 1227) hold 100 −
    // i. Layer B parameters sit at 1024 + offset. Layer B track t step s therefore shows 100 −
    // (16t + s).
    for (int i = 0; i < 64; ++i) {
        edit().setByteAt(140 + i, i);
        edit().setByteAt(1164 + i, 100 - i);
    }
    const int params[] = {138, 111, 112, 113, 114, 130, 131};
    const int valuesB[] = {3, 7, 53, 9, 44, 140, 11};
    for (int k = 0; k < 7; ++k)
        edit().setByteAt(1024 + params[k], valuesB[k]);
    SeqCON *p = open(Layer::B)->SeqGE();
    EXPECT_EQ(p->LayT()->text(), QStringLiteral("B"));
    EXPECT_EQ(p->Layer_ID, Layer::B);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(p->SeqC(t)->Layer_ID, Layer::B);
        for (int s = 0; s < 16; ++s)
            EXPECT_EQ(p->SeqC(t)->mValue[s], 100 - 16 * t - s);
    }
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(Ver_2_Module::GateV[std::size_t(1024 + params[k])]->xValue, valuesB[k]) << params[k];
    // A group's CntNo lists buffer addresses: for layer B, group 11 holds 1024 + 130 and 1024 +
    // 131, and group 94 holds 1024 + 138. Back on layer A, group 90 holds 111 and track 4's last
    // step holds 48 + 15 = 63.
    EXPECT_EQ(p->SGrp(11)->CntNo, (std::vector<qint64>{1154, 1155}));
    EXPECT_EQ(p->SGrp(93)->CntNo, (std::vector<qint64>{1138}));
    EXPECT_EQ(p->SGrp(94)->CntNo, (std::vector<qint64>{1162}));
    // Back to layer A.
    open(Layer::A);
    EXPECT_EQ(p->LayT()->text(), QStringLiteral("A"));
    EXPECT_EQ(p->SeqC(3)->mValue[15], 63);
    EXPECT_EQ(p->SGrp(90)->CntNo, (std::vector<qint64>{111}));
    EXPECT_TRUE(output.packets().isEmpty()) << "showing sends nothing";
}

TEST_F(GatedWindow, DisplayedProgramsAndParameterChangesReachTheOpenWindow)
{
    SeqCON *p = open(Layer::A)->SeqGE();
    // A received step of the layer shown moves its slider; of the other layer, nothing.
    edit().SetParamChange_A(145, 99);
    EXPECT_EQ(p->SeqC(0)->mValue[5], 99);
    edit().SetParamChange_B(1169, 77);
    EXPECT_EQ(p->SeqC(0)->mValue[5], 99);
    p->Set_SeqSlider(Layer::B, 0, 5);
    EXPECT_EQ(p->SeqC(0)->mValue[5], 99);
    // A received parameter of the layer shown reaches its panel.
    edit().SetParamChange_A(130, 180);
    EXPECT_EQ(Ver_2_Module::GateV[130]->xValue, 180);
    // A displayed program reloads the strips and panels.
    QByteArray image = edit().image();
    // Layer A steps become i + 10, so track 3 step 4 (index 35) shows 45. Byte 131 reaches its
    // panel as 6.
    for (int i = 0; i < 64; ++i)
        image[140 + i] = char(i + 10);
    image[131] = 6;
    edit().SetData(image);
    edit().Display_Sound();
    EXPECT_EQ(p->SeqC(2)->mValue[3], 45);
    EXPECT_EQ(Ver_2_Module::GateV[131]->xValue, 6);
}

TEST_F(GatedWindow, ResetClearsOrFillsATrack)
{
    SeqCON *p = open(Layer::A)->SeqGE();
    struct Case
    {
        Layer layer;
        qint64 track;
        int filled;
    };
    // Track bytes start at 140 + 1024 × layer + 16 × track, and their NRPNs at 192 + 2048 × layer
    // + 16 × track. For layer B track 4 that gives byte 1212 and NRPN 2288. In this run the first
    // press fills the track: 127 for layer A track 1, 126 for the other two.
    for (const Case c : {Case{Layer::A, 0, 127}, Case{Layer::A, 1, 126}, Case{Layer::B, 3, 126}}) {
        SCOPED_TRACE(c.track);
        open(c.layer);
        const int first = 140 + 1024 * layerNumber(c.layer) + 16 * int(c.track);
        const int nrpn = 192 + 2048 * layerNumber(c.layer) + 16 * int(c.track);
        output.clear();
        p->But_R(c.track)->Clicked();
        QList<Nrpn> expected;
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(edit().byteAt(first + k), c.filled);
            expected << Nrpn{nrpn + k, c.filled};
        }
        EXPECT_EQ(sentNrpns(), expected);
        EXPECT_EQ(p->SeqC(c.track)->mValue[0], 0) << "RST and OFF keep the last number";
        // Anything set, 126 and 127 included, is cleared; zeros are sent again.
        edit().setByteAt(first + 5, 0);
        output.clear();
        p->But_R(c.track)->Clicked();
        expected.clear();
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(edit().byteAt(first + k), 0);
            expected << Nrpn{nrpn + k, 0};
        }
        EXPECT_EQ(sentNrpns(), expected);
    }
    // RESET adds no undo entries.
    EXPECT_EQ(undo().undoCount(), 0);
}

TEST_F(GatedWindow, FunctionsEditAndModeButtons)
{
    SeqCON *p = open(Layer::B)->SeqGE();
    // FUNCTIONS chooses the track and opens the functions window; EDIT opens the step editor on
    // the row's track.
    QStringList opened;
    p->ShowFunctions = [&](Layer layer) { opened << QStringLiteral("functions %1").arg(layerNumber(layer)); };
    p->ShowStepEditor = [&](Layer layer, qint64 track) { opened << QStringLiteral("edit %1 %2").arg(layerNumber(layer)).arg(track); };
    // FUNCTIONS sets SeqGFunSeq to the row's track before calling ShowFunctions with the layer.
    // EDIT leaves SeqGFunSeq at 3 and passes the layer and row to ShowStepEditor. Layer B is
    // number 1.
    p->But_F(2)->Clicked();
    EXPECT_EQ(Seq_Module::SeqGFunSeq(), 2);
    p->But_F(3)->Clicked();
    p->But_E(1)->Clicked();
    EXPECT_EQ(Seq_Module::SeqGFunSeq(), 3);
    EXPECT_EQ(opened, (QStringList{"functions 1", "functions 1", "edit 1 1"}));

    // MODE: the pop-up's choice sets the edit mode and the strips' cursor; dismissing it keeps both.
    qint64 answer = 1;
    QStringList entries;
    FakeMenuPresenter presenter;
    presenter.onPopUp = [&](const MenuNode &root, int) {
        entries.clear();
        for (const MenuNode &n : root.children)
            entries << n.text + "=" + QString::number(*n.tag);
        return answer;
    };
    p->But_Mode()->Clicked();
    EXPECT_EQ(entries, (QStringList{"Sliders=0", "Pen=1"}));
    EXPECT_EQ(Declaration_Module::sequencers().GrMode, 1);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(p->SeqC(t)->cursor().shape(), Qt::CrossCursor);
    answer = -1;
    p->But_Mode()->Clicked();
    EXPECT_EQ(Declaration_Module::sequencers().GrMode, 1);
    EXPECT_EQ(p->SeqC(0)->cursor().shape(), Qt::CrossCursor);
    answer = 0;
    p->But_Mode()->Clicked();
    EXPECT_EQ(Declaration_Module::sequencers().GrMode, 0);
    EXPECT_EQ(p->SeqC(3)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(p->But_Mode()->Caption, QStringLiteral("MODE"));
}

TEST_F(GatedWindow, FunctionsWindowsCloseWithTheWindowAndOnEveryShowing)
{
    QStringList closed;
    SeqGATE *w = open(Layer::A);
    w->ClosePolyFunctions = [&] { closed << "poly"; };
    w->CloseGatedFunctions = [&] { closed << "gated"; };
    // The close callbacks run only for functions windows whose flags are set. Each showing checks
    // both flags, and closing the window checks the gated one too.
    open(Layer::A);
    EXPECT_TRUE(closed.isEmpty()) << "only open ones are closed";
    Declaration_Module::sequencers().SeqPFun_Win = true;
    Declaration_Module::sequencers().SeqGFun_Win = true;
    open(Layer::B);
    EXPECT_EQ(closed, (QStringList{"poly", "gated"}));
    closed.clear();
    Declaration_Module::sequencers().SeqPFun_Win = false;
    w->close();
    EXPECT_EQ(closed, QStringList{"gated"});
    // Right after close(), before deferred deletes run, the flag is already cleared and existing()
    // is already null.
    EXPECT_FALSE(Seqen_Module::SeqWin_G_ON());
    EXPECT_EQ(SeqGATE::existing(), nullptr);
}

TEST_F(GatedWindow, EditOpensTheStepEditorOnTheWindowsLayer)
{
    // (FUNCTIONS opening the functions window is the functions window's tests' way in.)
    open(Layer::B)->SeqGE()->But_E(2)->Clicked();
    SeqEdit *editor = SeqEdit::existing();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->L_ID, Layer::B);
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(GatedWindow, ReopenedRightAfterACloseItIsANewOpenWindow)
{
    // The closed window is deleted only when the event loop comes round again.
    SeqGATE *w = open(Layer::A);
    // No deferred delete is flushed here, so open() runs while the closed window may still exist;
    // it must still give a visible window on layer B.
    w->close();
    SeqGATE *again = open(Layer::B);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Seqen_Module::SeqWin_G_ON());
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->Layer_ID, Layer::B);
}

TEST_F(GatedWindow, KeysAreTakenByTheWindow)
{
    SeqGATE *w = open(Layer::A);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &key);
    // The window accepts keys it gets, such as F5, rather than passing them on.
    EXPECT_TRUE(key.isAccepted());
}

TEST_F(GatedWindow, AClosedWindowIsNeitherReachedNorMade)
{
    open(Layer::A)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(SeqGATE::existing(), nullptr);
    output.clear();
    // With no window, a step sent through EVL_GATE is still stored and sent: layer A track 2 step
    // 3 is byte 140 + 16 + 2 = 158 and NRPN 192 + 16 + 2 = 210. Received parameters and a
    // displayed program make no window.
    Declaration_Module::EVL_GATE()->Send_TrackStep(Layer::A, 1, 2, 50);
    edit().SetParamChange_A(130, 100);
    edit().Display_Sound();
    EXPECT_EQ(edit().byteAt(158), 50);
    EXPECT_EQ(sentNrpns(), (QList<Nrpn>{{210, 50}}));
    EXPECT_EQ(SeqGATE::existing(), nullptr);
    EXPECT_FALSE(Seqen_Module::SeqWin_G_ON());
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<SeqGATE *>(top), nullptr);
}

TEST_F(GatedWindow, APolyLayerOpensOnlyThePolyWindow)
{
    // Byte 1163 (1024 + 139) set to 1 sends layer B to the poly window as layer 1. Layer A, with
    // its flag left as the fixture set it, opens the gated window.
    edit().setByteAt(1163, 1);
    QList<qint64> poly;
    FakeSequencerWindows windows;
    windows.showPolySequencer = [&](Layer layer) { poly << layerNumber(layer); };
    newUpdateModule::ShowSequencer(Layer::B);
    EXPECT_EQ(poly, QList<qint64>{1});
    EXPECT_EQ(SeqGATE::existing(), nullptr);
    newUpdateModule::ShowSequencer(Layer::A);
    ASSERT_NE(SeqGATE::existing(), nullptr);
    EXPECT_EQ(SeqGATE::existing()->Layer_ID, Layer::A);
}

// Each pulse places the square at 30 × step, so step 3 gives 90 and step 20 gives 600, which is
// past the 458-pixel strip. The square is 6 pixels wide, full height and gold (0xE2B11D), so x 96
// is light again. The next pulse clears the old square before drawing the new one. After
// runner_ON, runner_OFF leaves the same image as runner_Stop.
TEST(RunningStep, PulsesMoveTheSquare)
{
    RunGTClass r;
    r.resize(458, 6);
    r.initializeR();
    const auto row = [&](int x, int y) { return r.BUFF.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(row(0, 0), 0xE9E9E9u);
    EXPECT_EQ(row(457, 1), 0xE9E9E9u);
    EXPECT_EQ(row(10, 2), 0x2A2A2Au);
    r.runner_Pulse(3);
    EXPECT_EQ(r.run_mLeft, 90);
    EXPECT_EQ(row(0, 0), 0x2A2A2Au) << "the first square clears the top line there";
    EXPECT_EQ(row(90, 0), 0xE2B11Du);
    EXPECT_EQ(row(95, 5), 0xE2B11Du);
    EXPECT_EQ(row(96, 0), 0xE9E9E9u);
    r.runner_Pulse(4);
    EXPECT_EQ(row(90, 3), 0x2A2A2Au);
    EXPECT_EQ(row(120, 3), 0xE2B11Du);
    r.runner_Pulse(20); // beyond the strip: nothing inside is lit
    EXPECT_EQ(r.run_mLeft, 600);
    const QImage off = r.BUFF;
    r.runner_ON(200);
    r.runner_Stop(200);
    const QImage stopped = r.BUFF;
    r.runner_ON(200);
    r.runner_OFF(200);
    EXPECT_EQ(r.BUFF, stopped);
}
