// The Morpher view on a recorded output: its layout, the first showing, picks with and without
// the reset boxes, the slider, the exclusions, the sources, sizing, keys and a screenshot.
#include "MorpherFixture.h"

#include "core/app/App_DoubleClick.h"
#include "core/app/Declarations.h"
#include "controls/LedCheckBox.h"
#include "controls/LscrollClass.h"
#include "controls/QlbBut.h"
#include "controls/QlbGridCont.h"
#include "generator/GenFilters_cont.h"
#include "generator/MorphScreenClass.h"
#include "generator/MorpherCont.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class MorpherView : public MorpherFixture
{
protected:
    void SetUp() override
    {
        MorpherFixture::SetUp();
        fresh();
    }
    // A new view whose dumps go out at once (the wire's pacing is tested over JACK).
    void fresh()
    {
        view = std::make_unique<MorpherCont>();
        view->resize(1012, 632);
        view->setDumpGate({});
    }
    void TearDown() override
    {
        view.reset();
        MorpherFixture::TearDown();
    }

    void open()
    {
        view->OpenMe();
        view->show();
    }

    // A press on a row of a picker (no double press).
    static void pick(QlbGridCont *grid, int line)
    {
        App::DB_X() = -100;
        App::m_Ticks() = 0;
        const QPoint at(60, line * 22 + 5);
        QTest::mousePress(grid, Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
    }

    GeneratParClass &gen() { return *view->GFT()->GEN_OBJ(); }
    const QByteArray &step(int s) { return MorpherModule::Morphers()[size_t(s)].image(); }

    std::unique_ptr<MorpherCont> view;
};

} // namespace

TEST_F(MorpherView, CreatedWithItsControls)
{
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11}) {
        ASSERT_NE(view->BUT_A(i), nullptr) << i;
        ASSERT_NE(view->BUT_B(i), nullptr) << i;
        EXPECT_EQ(view->BUT_A(i)->Style, 203);
        EXPECT_EQ(view->BUT_A(i)->CommandFlag, QlbBut::NoCommand);
    }
    for (int i : {8, 9, 12})
        EXPECT_EQ(view->BUT_A(i), nullptr) << i;
    EXPECT_EQ(view->BUT_A(0)->Caption, "U - 1");
    EXPECT_EQ(view->BUT_B(7)->Caption, "F - 4");
    EXPECT_EQ(view->BUT_A(10)->Caption, "Arps");
    EXPECT_EQ(view->BUT_B(11)->Caption, "By Category");
    EXPECT_EQ(view->BUT_B(11)->geometry(), QRect(460, 216, 80, 17));
    EXPECT_EQ(view->BUT_ADD1()->Caption, "Add to Lib");
    EXPECT_EQ(view->BUT_WRITE1()->Caption, "Write");
    EXPECT_EQ(view->PrGB()->geometry(), QRect(407, 245, 210, 222));
    EXPECT_EQ(view->Morph_Screen()->geometry(), QRect(10, 10, 607, 130));
    EXPECT_EQ(view->Morph_Screen()->PPP.size(), QSize(607, 130));
    EXPECT_EQ(view->mLabelT()->text(), "Morph");
    EXPECT_TRUE(view->ResetMBut()->Value);
    EXPECT_TRUE(view->ResetDBut()->Value);
    EXPECT_EQ(view->ResetMBut()->toolTip(), "If enabled, selecting preset will reset to 0%");
    // The default exclusions, set without counting as a change.
    EXPECT_TRUE(view->GFT()->isTicked(59));
    EXPECT_TRUE(view->GFT()->isTicked(60));
    EXPECT_EQ(gen().GF_FILTER.at(59), 1);
    EXPECT_EQ(gen().GF_FILTER.at(61), 0);
    EXPECT_TRUE(stepsSent().isEmpty());
    EXPECT_FALSE(view->Loaded);
}

TEST_F(MorpherView, FirstShowingSendsStepZeroThenFortyOne)
{
    open();
    EXPECT_TRUE(view->Loaded);
    EXPECT_EQ(view->mLabelT()->text(), "F 1 P 51  Bank 4 Prog 50");
    EXPECT_EQ(view->mLabelM()->text(), " to -> ");
    EXPECT_EQ(view->mLabelB()->text(), "F 1 P 94  Bank 4 Prog 93");
    EXPECT_EQ(view->SCR()->Value, 41);
    EXPECT_EQ(view->SCR_GetCaption(), "41 %");
    EXPECT_EQ(stepsSent(), (QList<int>{0, 41}));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), step(41));
    EXPECT_EQ(view->SlidTag, 41);
    EXPECT_EQ(view->PrGA()->Row, 50);
    EXPECT_EQ(view->PrGB()->Row, 93);
    EXPECT_EQ(view->PrGB()->BN.front(), 4);
    // Step 0 is A; step 100 has B's values where the morph reaches, A's in the excluded LFO
    // frequencies.
    EXPECT_EQ(step(0), Declaration_Module::V2_PROG()[4][50].image());
    const qint64 lfo3 = gen().GenPar_Inx[59];
    EXPECT_EQ(step(100).at(lfo3), Declaration_Module::V2_PROG()[4][50].image().at(lfo3));
    const qint64 included = gen().GenPar_Inx[0];
    EXPECT_NE(step(100).at(included), step(0).at(included));
}

TEST_F(MorpherView, SliderSendsEachChangedStepOnce)
{
    open();
    (void)stepsSent();
    view->SCR()->SetPosition(42);
    EXPECT_EQ(stepsSent(), QList<int>{42});
    view->SCR()->SetPosition(42);
    view->SCR()->SetPosition(41);
    view->SCR()->SetPosition(42);
    EXPECT_EQ(stepsSent(), (QList<int>{41, 42}));
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), step(42));
}

TEST_F(MorpherView, PicksWithAndWithoutReset)
{
    struct Case {
        const char *name;
        bool pickA;
        bool reset;
        qint64 position; // the slider's place before the pick
        int sent;
    };
    const Case cases[] = {
        {"A with reset", true, true, 41, 0},
        {"B with reset", false, true, 41, 100},
        {"A without reset", true, false, 41, 41},
        {"B without reset", false, false, 30, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        open();
        view->SCR()->SetPosition(c.position);
        (void)stepsSent();
        (c.pickA ? view->ResetMBut() : view->ResetDBut())->Value = c.reset;
        // An even program for A, an odd one for B, so that the pair differs.
        const int row = c.pickA ? 2 : 3;
        pick(c.pickA ? view->PrGA() : view->PrGB(), row);
        EXPECT_EQ(stepsSent(), QList<int>{c.sent});
        EXPECT_EQ(view->SCR()->Value, c.sent);
        EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), step(c.sent));
        if (c.pickA)
            EXPECT_EQ(view->mLabelT()->text(), "F 1 P 3  Bank 4 Prog 2");
        else
            EXPECT_EQ(view->mLabelB()->text(), "F 1 P 4  Bank 4 Prog 3");
    }
    // A with reset: step 0 is program A itself.
    fresh();
    open();
    pick(view->PrGA(), 2);
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), Declaration_Module::V2_PROG()[4][2].image());
    // The same row again sends again.
    (void)stepsSent();
    pick(view->PrGA(), 2);
    EXPECT_EQ(stepsSent(), QList<int>{0});
}

TEST_F(MorpherView, ExclusionTickRecomputesAndResends)
{
    open();
    (void)stepsSent();
    const qint64 p = gen().GenPar_Inx[0];
    ASSERT_NE(step(41).at(p), step(0).at(p));
    // The user ticks row 0.
    view->GFT()->PPGrid()->item(0, 1)->setCheckState(Qt::Checked);
    EXPECT_EQ(gen().GF_FILTER.at(0), 1);
    EXPECT_EQ(stepsSent(), QList<int>{41});
    EXPECT_EQ(step(41).at(p), step(0).at(p)) << "an excluded entry keeps A's value";
    // A tick set while GONOT is on is no change.
    {
        const Declarations::ApplyingScope applying;
        view->GFT()->PPGrid()->item(1, 1)->setCheckState(Qt::Checked);
    }
    EXPECT_EQ(gen().GF_FILTER.at(1), 0);
    EXPECT_TRUE(stepsSent().isEmpty());
}

TEST_F(MorpherView, SourcesRefillAndKeepThePair)
{
    open();
    (void)stepsSent();
    view->BUT_B(1)->Clicked();
    EXPECT_EQ(view->PrGB()->BN.front(), 1);
    EXPECT_EQ(view->PrGB()->Row, -1);
    view->SCR()->SetPosition(43);
    EXPECT_EQ(stepsSent(), QList<int>{43});
    EXPECT_EQ(view->mLabelB()->text(), "F 1 P 94  Bank 4 Prog 93");
    // A pick in an empty picker cannot happen; one without a row in the other does nothing.
    view->PrGA()->Row = -1;
    view->SetPrograms(10);
    EXPECT_TRUE(stepsSent().isEmpty());
    EXPECT_EQ(view->SCR()->Value, 43);
}

TEST_F(MorpherView, SizeFollowsHeight)
{
    struct Case {
        int height;
        int pickers;
        int panel;
    };
    // 264: 9 by the formula, so the pickers and the panel keep their heights. The panel stands
    // 28 pixels down and ends with the view.
    for (const Case c : {Case{632, 377, 604}, Case{264, 377, 604}, Case{500, 245, 472}, Case{9, 245, 472}}) {
        view->setBounds(33, 26, 958, c.height);
        EXPECT_EQ(view->PrGA()->height(), c.pickers) << c.height;
        EXPECT_EQ(view->PrGB()->height(), c.pickers) << c.height;
        EXPECT_EQ(view->GFT()->height(), c.panel) << c.height;
        EXPECT_EQ(view->PrGA()->width(), 210);
    }
}

TEST_F(MorpherView, EveryKeyIsTaken)
{
    for (Qt::Key key : {Qt::Key_A, Qt::Key_F5, Qt::Key_Space}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_A ? QStringLiteral("a") : QString());
        QApplication::sendEvent(view.get(), &press);
        EXPECT_TRUE(press.isAccepted()) << key;
    }
}

TEST_F(MorpherView, WaitingStepIsReplacedAndTheEditorShowsEachAtOnce)
{
    // A gate that holds every send, newest winning, as a busy wire does.
    std::function<void()> waiting;
    int replaced = 0;
    view->setDumpGate([&](std::function<void()> send) {
        replaced += bool(waiting);
        waiting = std::move(send);
    });
    open();
    ASSERT_TRUE(waiting);
    for (int s = 0; s <= 100; ++s) {
        view->SCR()->SetPosition(s);
        EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), step(s)) << s;
    }
    EXPECT_TRUE(stepsSent().isEmpty());
    waiting();
    EXPECT_EQ(stepsSent(), QList<int>{100});
    EXPECT_GT(replaced, 90);
}

TEST_F(MorpherView, BackgroundAndScreenshot)
{
    open();
    const QImage &back = view->background();
    EXPECT_EQ(back.pixelColor(6, 6), QColor::fromRgb(0x606060));
    EXPECT_EQ(back.pixelColor(8, 100), QColor::fromRgb(0x606060));
    EXPECT_EQ(back.pixelColor(620, 100), QColor::fromRgb(0x606060));
    // "Reset" beside each reset box, in white on the dark texture.
    for (int left : {181, 577}) {
        int bright = 0;
        for (int x = left; x < left + 34; ++x)
            for (int y = 217; y < 230; ++y)
                bright += back.pixelColor(x, y).lightness() > 200;
        EXPECT_GT(bright, 10) << left;
    }
    const QImage shot = view->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1012, 632));
    const QString path = QStringLiteral(CORVANEL_TEST_BINARY_DIR "/morpher_view.png");
    EXPECT_TRUE(shot.save(path));
}
