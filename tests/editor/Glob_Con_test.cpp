// The global settings panel on its own: the controls it gathers, its picture, the hit test and
// the routing of presses, drags, releases, wheel turns and keys.
#include "GlobalsFixture.h"

#include "editor/Glob_Con.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

constexpr int Coarse = 0;
constexpr int Fine = 1;
constexpr int ClockMode = 3;
constexpr int LocalControl = 12;
constexpr int AltTunings = 16;
constexpr int ScreenSaver = 20;

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

bool lightAt(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y).lightness() > 200)
                return true;
    return false;
}

} // namespace

class GlobConTest : public GlobalsFixture
{
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        panel = std::make_unique<Glob_Con>();
        panel->setGeometry(0, 0, Glob_Con::DesignWidth, Glob_Con::DesignHeight);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override
    {
        panel.reset();
        GlobalsFixture::TearDown();
    }

    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(panel.get(), button, Qt::NoModifier, p);
    }
    void drag(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, p, panel->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel.get(), &move);
    }
    void release(QPoint p) { QTest::mouseRelease(panel.get(), Qt::LeftButton, Qt::NoModifier, p); }
    void hover(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, p, panel->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel.get(), &move);
    }
    // A wheel turn toward the user (scrolling down) at p.
    bool wheel(QPoint p, int angle = -120)
    {
        QWheelEvent event(QPointF(p), QPointF(panel->mapToGlobal(p)), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(panel.get(), &event);
        return event.isAccepted();
    }

    std::unique_ptr<Glob_Con> panel;
};

TEST_F(GlobConTest, GathersTheTwentyFiveGlobalsAndShowsZeroBeforeTheFirstDump)
{
    std::vector<qint64> expected;
    for (qint64 slot = 0; slot <= 25; ++slot)
        if (slot != 10)
            expected.push_back(slot);
    EXPECT_EQ(panel->CntNo(), expected);
    for (qint64 slot : expected)
        EXPECT_EQ(control(int(slot)).xValue, 0) << slot;
    EXPECT_EQ(control(2).xCaption, QStringLiteral("All Channels"));
    EXPECT_EQ(control(Coarse).xCaption, QStringLiteral("-12"));
    EXPECT_EQ(panel->masterTuningFrame(), QRect(28, 44, 138, 86));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(GlobConTest, HitTestEdgesLieOutsideAndTheLowerSlotWinsWhereControlsOverlap)
{
    struct Case
    {
        int x, y;
        qint64 slot;
    };
    // "Coarse" is 30, 60, 64 x 65; "Alt. Tunings" 610, 78, 140 x 32 overlaps "ScreenSaver"
    // 510, 106, 170 x 20 in x 610-679, y 106-109.
    const Case cases[] = {
        {30, 61, -1},  {31, 61, Coarse},  {94, 61, -1},  {93, 61, Coarse}, {31, 60, -1},
        {31, 125, -1}, {93, 124, Coarse}, {611, 107, AltTunings}, {679, 109, AltTunings},
        {610, 107, ScreenSaver}, {611, 110, ScreenSaver}, {680, 107, AltTunings}, {0, 0, -1}, {800, 390, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(panel->FindControl(c.x, c.y), c.slot) << c.x << "," << c.y;
}

TEST_F(GlobConTest, ThePictureLayersTextureFrameControlsCaptionAndLabels)
{
    Global_Module::MAIN_PAR()[AltTunings] = 16;
    Global_Module::MAIN_PAR()[ScreenSaver] = 1;
    panel->Display_Main();
    const QImage buffer = panel->buffer();
    ASSERT_EQ(buffer.size(), QSize(891, 406));
    // Each control's own picture at its place.
    for (qint64 slot : {qint64(Coarse), qint64(ClockMode), qint64(LocalControl)}) {
        const VirMainCont &c = control(int(slot));
        EXPECT_EQ(buffer.copy(c.rect()), c.picture().convertToFormat(buffer.format())) << slot;
    }
    // "ScreenSaver", drawn later, covers the strip it shares with "Alt. Tunings".
    const QImage saver = control(ScreenSaver).picture();
    for (int x : {611, 650, 679})
        EXPECT_EQ(at(buffer, x, 108), saver.pixelColor(x - 510, 2)) << x;
    // The frame's left edge round the tuning knobs, and no frame line behind the caption.
    EXPECT_EQ(at(buffer, 28, 90), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_TRUE(lightAt(buffer, QRect(60, 38, 70, 11)));
    // Value-box captions stand 100 pixels left of their box.
    EXPECT_TRUE(lightAt(buffer, QRect(30, 149, 60, 10)));  // "MIDI Clock Mode"
    EXPECT_TRUE(lightAt(buffer, QRect(230, 51, 60, 10)));  // "MIDI Channel:"
    EXPECT_FALSE(lightAt(buffer, QRect(240, 290, 20, 20))); // no caption there
    // The screen shows the buffer.
    const QImage screen = panel->grab().toImage().convertToFormat(buffer.format());
    EXPECT_EQ(screen.copy(0, 0, 891, 406), buffer);
}

TEST_F(GlobConTest, ALargerPanelShowsMoreTextureAndKeepsItsControlsInPlace)
{
    const QImage before = panel->buffer().copy(0, 0, 891, 406);
    panel->setBounds(0, 0, 1100, 600);
    const QImage after = panel->buffer();
    ASSERT_EQ(after.size(), QSize(1100, 600));
    EXPECT_EQ(after.copy(0, 0, 891, 406), before);
    // Texture beyond the design size: the top-left tile again, every 100 pixels.
    EXPECT_EQ(at(after, 1005, 505), at(after, 5, 5));
    EXPECT_EQ(at(after, 950, 450), at(after, 50, 50));
}

TEST_F(GlobConTest, ATakenPressKeepsItsDragAndReleaseWhereverThePointerGoes)
{
    panel->Par_SetValue(Fine, 50);
    press(QPoint(100 + 32, 60 + 10)); // "Fine"
    EXPECT_EQ(panel->CurControl(), Fine);
    drag(QPoint(100 + 32, 60 + 10)); // straight up from the pivot: 50, as shown; nothing sent
    drag(QPoint(500, 92)); // far right of every control: the angle of "right", 81
    EXPECT_EQ(control(Fine).xValue, 81);
    release(QPoint(880, 400));
    EXPECT_FALSE(control(Fine).DragOn);
    EXPECT_EQ(sent(), (QList<SentNrpn>{{0, 4096, 81}}));
}

TEST_F(GlobConTest, APressThatIsNotTakenBringsNoDragOrRelease)
{
    // An LED switch toggles on the press and wants nothing more.
    press(QPoint(230 + 10, 78 + 10));
    EXPECT_EQ(control(LocalControl).xValue, 1);
    EXPECT_EQ(panel->CurControl(), LocalControl);
    drag(QPoint(230 + 12, 78 + 10));
    release(QPoint(230 + 12, 78 + 10));
    EXPECT_EQ(control(LocalControl).xValue, 1);
    // A press on no control keeps the current control.
    press(QPoint(5, 5));
    EXPECT_EQ(panel->CurControl(), LocalControl);
    release(QPoint(5, 5));
    // A value box pressed below its top 18 pixels: no menu on the release.
    press(QPoint(130 + 50, 148 + 20));
    release(QPoint(130 + 50, 148 + 2));
    EXPECT_EQ(menusShown, 0);
    menuAnswer = 2;
    press(QPoint(130 + 50, 148 + 5));
    release(QPoint(130 + 50, 148 + 5));
    EXPECT_EQ(menusShown, 1);
    EXPECT_EQ(control(ClockMode).xValue, 2);
    EXPECT_EQ(sent(), (QList<SentNrpn>{{0, 4107, 1}, {0, 4099, 2}}));
}

TEST_F(GlobConTest, TheWheelActsOnTheControlUnderTheWheelEventItself)
{
    // The last move seen was over another control; the wheel turns over "Coarse".
    hover(QPoint(130 + 50, 148 + 5));
    wheel(QPoint(30 + 32, 60 + 32));
    EXPECT_EQ(control(Coarse).xValue, 1);
    EXPECT_EQ(control(ClockMode).xValue, 0);
    // Away from every control nothing happens; the turn is not used.
    EXPECT_FALSE(wheel(QPoint(5, 5)));
    // Scrolling up lowers the value with the default preference.
    wheel(QPoint(30 + 32, 60 + 32), 120);
    EXPECT_EQ(control(Coarse).xValue, 0);
    EXPECT_EQ(sent(), (QList<SentNrpn>{{0, 4097, 1}, {0, 4097, 0}}));
}

TEST_F(GlobConTest, EveryKeyIsUsedUp)
{
    for (int key : {int(Qt::Key_Q), int(Qt::Key_F5), int(Qt::Key_Home)}) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Q ? QStringLiteral("q") : QString());
        QApplication::sendEvent(panel.get(), &event);
        EXPECT_TRUE(event.isAccepted()) << key;
    }
}
