// The poly "Sequencer Functions" window offscreen: its controls, the range bars and captions
// through their edge cases, the track checks, the warning, and what closes it or clears the
// range highlight on the poly window's note surface.
#include "PolyWindowFixture.h"

#include "app/Screenshots.h"
#include "core/model/newUpdateModule_Sequencer.h"
#include "core/app/Declaration_Module_Sequencers.h"
#include "controls/HorScrollClass.h"
#include "controls/LedCheckBox.h"
#include "controls/QlbBut.h"
#include "controls/SimpleLabel.h"
#include "core/model/ProgramDisplayViews.h"
#include "sequencer/SeqEditCon.h"
#include "sequencer/SeqPFun.h"
#include "sequencer/SequencerWindow.h"
#include "sequencer/SqS_Surface_Control.h"
#include "sequencer/seqPOLY.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

// Each test starts with both layers at 16 steps. The helpers open the functions window through the
// poly window's FUNCTIONS button and check the range in three places at once: the captions, the
// bars and the stored start and end.
class PolyFunctions : public PolyWindowFixture
{
protected:
    void SetUp() override
    {
        PolyWindowFixture::SetUp();
        // With both lengths at 16, a window opened without further changes covers steps 1 to 16.
        setLength(Layer::A, 16);
        setLength(Layer::B, 16);
    }
    void TearDown() override
    {
        PolyWindowFixture::TearDown();
    }

    // The poly window for the layer and its functions window opened by FUNCTIONS.
    SeqPFun *open(Layer layer)
    {
        // If showing the sequencer yields no poly window, the EXPECT records the failure and the
        // helper returns null, so callers can ASSERT instead of dereferencing it.
        newUpdateModule::ShowSequencer(layer);
        seqPOLY *w = seqPOLY::existing();
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        QlbBut *button = w->SeqPE()->SeqFunctions();
        // A press and then a release at the button's centre drive the QlbBut through its mouse
        // handling. The window is then looked up, so a null result means the click did not create
        // it.
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
        return SeqPFun::existing();
    }

    // This dereferences the poly window unchecked, so call it only while one is shown.
    static SqS_Surface_Control *surface() { return seqPOLY::existing()->SeqPE()->SqS_Surf(); }

    // The range as the captions show it, and the bars' values and maxima.
    static void expectRange(SeqPFun *f, int first, int last)
    {
        // Captions count steps from 1, while the bars and SeqFunStart/SeqFunEnd count from 0. For
        // example, expectRange(f, 5, 5) wants captions "5" and "5" and values 4 and 4.
        EXPECT_EQ(f->StartCap()->xCaption, QString::number(first));
        EXPECT_EQ(f->EndCap()->xCaption, QString::number(last));
        EXPECT_EQ(f->ScrStart()->Value, first - 1);
        EXPECT_EQ(f->ScrEnd()->Value, last - 1);
        EXPECT_EQ(seq().SeqFunStart, first - 1);
        EXPECT_EQ(seq().SeqFunEnd, last - 1);
    }

    static void press(QWidget *w)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
        QTest::mouseRelease(w, Qt::LeftButton, {}, w->rect().center());
    }
};

TEST_F(PolyFunctions, ANewWindowAndItsControls)
{
    newUpdateModule::ShowSequencer(Layer::A);
    seqPOLY *w = seqPOLY::existing();
    ASSERT_NE(w, nullptr);
    seq().Track_E[1] = true;
    // Made, before any ShowMe.
    SeqPFun *f = SeqPFun::instance();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Declaration_Module::sequencers().SeqPFun_Win);
    EXPECT_EQ(SeqPFun::existing(), f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sequencer Functions"));
    EXPECT_EQ(f->size(), QSize(654, 353));
    EXPECT_EQ(f->minimumSize(), f->maximumSize());
    EXPECT_EQ(f->windowModality(), Qt::WindowModal);
    EXPECT_EQ(f->parentWidget(), w);
    EXPECT_FALSE(f->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Centred on the poly window, with up to 3 pixels of slack measured as a Manhattan distance.
    EXPECT_LE((f->geometry().center() - w->geometry().center()).manhattanLength(), 3);

    const QStringList functions = {"Reset Track", "Transpose Up", "Transpose Dn", "Transpose Oct. Up", "Transpose Oct. Dn",
                                   "Randomize", "Shift Left", "Shift Right", "Cycle Left", "Cycle Right"};
    const QStringList riffs = {"Basic", "Major", "Minor", "Major(2)", "Minor(2)", "Major 7",
                               "Minor 7", "Major 7 (2)", "Minor 7 (2)", "Roll Up", "Roll Down"};
    // Both lists get the same checks: the row texts in order, the last row ending inside the
    // viewport so nothing scrolls, and rows exactly RowHeight tall.
    for (auto [list, rows] : {std::pair{f->List2(), functions}, std::pair{f->List11(), riffs}}) {
        QStringList shown;
        for (int r = 0; r < list->count(); ++r)
            shown << list->item(r)->text();
        EXPECT_EQ(shown, rows);
        // Every row fits without scrolling.
        EXPECT_LE(list->visualItemRect(list->item(list->count() - 1)).bottom(), list->viewport()->height());
        EXPECT_EQ(list->visualItemRect(list->item(0)).height(), SeqPFun::RowHeight);
    }
    EXPECT_EQ(f->StaticText1()->text(), QStringLiteral("Functions"));
    EXPECT_EQ(f->Chords1()->text(), QStringLiteral("Riffs:"));

    struct Place
    {
        QWidget *control;
        QRect bounds;
    };
    const std::vector<Place> places = {
        {f->List2(), {502, 20, 119, 200}},  {f->StaticText1(), {502, 0, 100, 20}}, {f->List11(), {382, 20, 108, 200}},
        {f->Chords1(), {382, 0, 100, 20}},  {f->TrE(0), {27, 40, 79, 13}},         {f->TrE(5), {27, 190, 79, 13}},
        {f->QlbOK(), {529, 315, 64, 18}},   {f->ScrStart(), {27, 242, 536, 15}},   {f->ScrEnd(), {27, 279, 536, 15}},
        {f->StartCap(), {575, 240, 46, 16}}, {f->EndCap(), {575, 277, 46, 16}},    {f->Stat(), {27, -51, 328, 16}},
    };
    for (const Place &p : places)
        EXPECT_EQ(p.control->geometry(), p.bounds) << qPrintable(p.control->metaObject()->className());

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->TrE(i)->Value, i == 1) << "the check shows the stored tick of track " << i + 1;
    EXPECT_EQ(f->ScrStart()->Value, 0);
    EXPECT_EQ(f->ScrStart()->Max, 63);
    EXPECT_EQ(f->ScrEnd()->Max, 63);
    EXPECT_EQ(f->ScrStart()->LargeChange, 2);
    EXPECT_TRUE(f->Stat()->isHidden());
    // Timer1 is idle until a warning, and its 2000 ms interval is how long the warning stays.
    EXPECT_FALSE(f->Timer1()->isActive());
    EXPECT_EQ(f->Timer1()->interval(), 2000);
    EXPECT_EQ(f->QlbOK()->Caption, QStringLiteral("OK"));

    // OK closes it.
    press(f->QlbOK());
    // Flushing DeferredDelete events lets the deleteLater from closing run before existing() is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Declaration_Module::sequencers().SeqPFun_Win);
    EXPECT_EQ(SeqPFun::existing(), nullptr);
}

TEST_F(PolyFunctions, TheRangeBarsAndCaptionsThroughTheirEdges)
{
    SeqPFun *f = open(Layer::A);
    ASSERT_NE(f, nullptr);
    // The whole 16-step sequence, highlighted.
    expectRange(f, 1, 16);
    // The start bar stops one step short of the end bar. For 16 steps its maximum is 14 (step 15)
    // against 15 (step 16).
    EXPECT_EQ(f->ScrStart()->Max, 14);
    EXPECT_EQ(f->ScrEnd()->Max, 15);
    EXPECT_TRUE(surface()->HasStepsSelected);

    // A ticked track lets the shift functions act, so every case below also expects no warning.
    seq().Track_E[1] = true;
    struct Case
    {
        const char *what;
        std::function<void()> act;
        int first; // the range afterwards, counted from 1
        int last;
    };
    // This converts 1-based steps to bar positions. The start is set before the end.
    auto set = [f](int first, int last) {
        f->ScrStart()->SetPosition(first - 1, true);
        f->ScrEnd()->SetPosition(last - 1, true);
    };
    auto apply = [f](const char *name) { return [f, name] { f->ApplyFunction(QString::fromLatin1(name)); }; };
    // Cases run in order, and each starts from the range the previous one left. Shifting 5-5 right
    // gives 6-6. Shifting 10-16 right moves only the start, giving 11-16. Shifting 1-5 left trims
    // the end, giving 1-4. Start position 8 past end 4 pulls the end to 9. End position 2 before
    // start 9 pulls the start to 3. One more end step gives 3-4.
    const std::vector<Case> cases = {
        {"a one-step range", [&] { set(5, 5); }, 5, 5},
        {"shift right of 5-5", apply("Shift Right"), 6, 6},
        {"range 10-16", [&] { set(10, 16); }, 10, 16},
        {"shift right at the last step", apply("Shift Right"), 11, 16},
        {"range 1-5", [&] { set(1, 5); }, 1, 5},
        {"shift left at the first step", apply("Shift Left"), 1, 4},
        {"first step past the last pulls it along", [&] { f->ScrStart()->SetPosition(8, true); }, 9, 9},
        {"last step before the first pulls it along", [&] { f->ScrEnd()->SetPosition(2, true); }, 3, 3},
        {"an arrow click", [&] { f->ScrEnd()->SetPosition(f->ScrEnd()->Value + 1, true); }, 3, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        expectRange(f, c.first, c.last);
        EXPECT_TRUE(f->Stat()->isHidden());
    }

    // The sequence shortened while the window is open: a bar value past its end sets nothing.
    setLength(Layer::A, 8);
    // After shrinking to 8 steps, position 12 is past the end. SeqFunEnd stays at 3, carried over
    // from the last case, and the caption stays "4".
    f->ScrEnd()->SetPosition(12, true);
    EXPECT_EQ(seq().SeqFunEnd, 3);
    EXPECT_EQ(f->EndCap()->xCaption, QStringLiteral("4"));

    // Reopened for the other layer: the range is the whole sequence again.
    setLength(Layer::B, 12);
    f->close();
    // Reopening for layer B at 12 steps resets the range to the whole sequence, 1-12, and records
    // the layer.
    f = open(Layer::B);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Layer_ID, Layer::B);
    expectRange(f, 1, 12);
}

TEST_F(PolyFunctions, SequencesOfNoStepAndOfAllSixtyFour)
{
    // No step inside the sequence: the range is step 1 to step 1, and nothing outside the
    // tracks changes.
    setLength(Layer::A, 0);
    SeqPFun *f = open(Layer::A);
    ASSERT_NE(f, nullptr);
    // An empty sequence still shows the range 1-1, and both bars have a maximum of 0.
    expectRange(f, 1, 1);
    EXPECT_EQ(f->ScrStart()->Max, 0);
    EXPECT_EQ(f->ScrEnd()->Max, 0);
    // Every byte of the 2048-byte image gets a pattern, so any write shows up. The length is set
    // again after the fill, and all six tracks are ticked so no function stops at the warning.
    for (int i = 0; i < 2048; ++i)
        edit().setByteAt(i, (i * 7 + 1) & 0xFF);
    edit().setByteAt(234, 3); // a category the display keeps
    setLength(Layer::A, 0);
    seq().Track_E.fill(true);
    const QByteArray before = edit().image();
    for (QListWidget *list : {f->List2(), f->List11()}) {
        for (int row = 0; row < list->count(); ++row) {
            const QByteArray was = edit().image();
            if (list == f->List2())
                f->List2_CellClick(row);
            else
                f->List11_CellClick(row);
            for (int i : changed(was, edit().image()))
                EXPECT_TRUE(i >= 256 && i < 1024) << "byte " << i << " by " << qPrintable(list->item(row)->text());
        }
    }
    EXPECT_NE(edit().image(), before);
    f->close();

    // The last step of a 64-step sequence: right shift and right cycle do nothing, warn of
    // nothing, even without a ticked track.
    edit().SetData(QByteArray(2048, '\0'));
    // This starts from a zeroed image with byte 139 at 1, a 64-step sequence and no ticked track.
    edit().setByteAt(139, 1);
    setLength(Layer::A, 64);
    seq().Track_E.fill(false);
    output.clear();
    f = open(Layer::A);
    ASSERT_NE(f, nullptr);
    expectRange(f, 1, 64);
    f->ScrStart()->SetPosition(62, true);
    f->ScrStart()->SetPosition(63, true); // past the bar's maximum: stays at 63 of 62
    f->ScrEnd()->SetPosition(63, true);
    seq().Fun_set_Range_L(Layer::A, 63);
    f->SetFunRange();
    expectRange(f, 64, 64);
    // At step 64 the undo count is taken first. Shift Right and Cycle Right must do nothing and
    // show no warning. Cycle Left with no ticked track must warn. Afterwards there must be no new
    // undo step and no output.
    const int steps = newUpdateModule::UNDO_PARAM().undoCount();
    for (const char *name : {"Shift Right", "Cycle Right"}) {
        f->ApplyFunction(QString::fromLatin1(name));
        EXPECT_TRUE(f->Stat()->isHidden()) << name;
    }
    f->ApplyFunction(QStringLiteral("Cycle Left"));
    EXPECT_TRUE(f->Stat()->isVisible());
    EXPECT_EQ(newUpdateModule::UNDO_PARAM().undoCount(), steps);
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(PolyFunctions, ChecksShowTheStoredTickAndOutliveTheWindow)
{
    SeqPFun *f = open(Layer::A);
    ASSERT_NE(f, nullptr);
    // A press flips both the stored flag and the check's value.
    press(f->TrE(3));
    EXPECT_TRUE(seq().Track_E[3]);
    EXPECT_TRUE(f->TrE(3)->Value);
    press(f->TrE(3));
    EXPECT_FALSE(seq().Track_E[3]);
    EXPECT_FALSE(f->TrE(3)->Value);
    // A check out of step with its flag: the flag decides.
    f->TrE(4)->Value = true;
    press(f->TrE(4));
    EXPECT_TRUE(seq().Track_E[4]);
    EXPECT_TRUE(f->TrE(4)->Value);

    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f = open(Layer::B);
    ASSERT_NE(f, nullptr);
    // The flags are kept outside the window and across layers. After reopening for layer B, only
    // track 5 is ticked, since track 4 was ticked and then unticked.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(f->TrE(i)->Value, i == 4);
}

TEST_F(PolyFunctions, TheWarningShowsForTwoSecondsFromTheLastOne)
{
    SeqPFun *f = open(Layer::A);
    ASSERT_NE(f, nullptr);
    // With no ticked track, Transpose Up shows the warning at y 310 and starts Timer1.
    f->ApplyFunction(QStringLiteral("Transpose Up"));
    EXPECT_TRUE(f->Stat()->isVisible());
    EXPECT_EQ(f->Stat()->xCaption, QStringLiteral("No track selected. Select tracks 1 - 6."));
    EXPECT_EQ(f->Stat()->geometry(), QRect(27, 310, 328, 16));
    EXPECT_TRUE(f->Timer1()->isActive());
    // Some of the two seconds pass.
    const int full = f->Timer1()->remainingTime();
    // This waits until at least 250 ms have run, allowing up to 1.5 s. A riff click, which also
    // warns with no ticked track, must then restart the full two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->Timer1()->remainingTime() < full - 250; }, 1500));
    const int left = f->Timer1()->remainingTime();
    // A second warning starts the two seconds again.
    f->List11_CellClick(2);
    EXPECT_GT(f->Timer1()->remainingTime(), left);
    // When the timer fires, Stat hides, moves back to y -20 and loses its caption. No warning
    // sends anything to the output.
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->Stat()->isHidden(); }, 4000));
    EXPECT_EQ(f->Stat()->y(), -20);
    EXPECT_EQ(f->Stat()->xCaption, QString());
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(PolyFunctions, DeactivationClosingAndThePolyWindowClearOrCloseIt)
{
    SeqPFun *f = open(Layer::A);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(surface()->HasStepsSelected);
    QEvent deactivate(QEvent::WindowDeactivate);
    // Deactivation clears the highlight. Moving the end bar sets it again.
    QApplication::sendEvent(f, &deactivate);
    EXPECT_FALSE(surface()->HasStepsSelected);
    // A range setter brings the highlight back.
    f->ScrEnd()->SetPosition(5, true);
    EXPECT_TRUE(surface()->HasStepsSelected);

    // Keys are taken, used or not.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    // F12 has no use here and is still accepted.
    QApplication::sendEvent(f, &key);
    EXPECT_TRUE(key.isAccepted());

    // The poly window shown again for a layer closes it; so does closing the poly window.
    newUpdateModule::ShowSequencer(Layer::B);
    EXPECT_FALSE(Declaration_Module::sequencers().SeqPFun_Win);
    EXPECT_FALSE(surface()->HasStepsSelected);
    f = open(Layer::B);
    ASSERT_NE(f, nullptr);
    // The flag clears as soon as the poly window closes. The QPointer shows that the functions
    // window itself is gone only after deferred deletes run.
    QPointer<SeqPFun> watch(f);
    seqPOLY::existing()->close();
    EXPECT_FALSE(Declaration_Module::sequencers().SeqPFun_Win);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(PolyFunctions, Picture)
{
    // This sets up 24 steps with tracks 1 and 3 ticked before the screenshot.
    setLength(Layer::A, 24);
    seq().Track_E[0] = seq().Track_E[2] = true;
    SeqPFun *f = open(Layer::A);
    ASSERT_NE(f, nullptr);
    f->Warning(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    ASSERT_TRUE(saveScreenshot(*f, QStringLiteral("poly-sequencer-functions")));
    const QImage picture = f->grab().toImage();
    EXPECT_EQ(picture.size(), QSize(654, 353));
    // The list cells are dark grey, the start caption black.
    const QRect row = f->List2()->visualItemRect(f->List2()->item(4));
    // The pixel sampled is 100,5 inside the fifth row of the functions list, mapped to window
    // coordinates and compared without its alpha byte.
    EXPECT_EQ(picture.pixel(f->List2()->mapTo(f, row.topLeft() + QPoint(100, 5))) & 0xFFFFFF, 0x3D3D3Du);
}
