// The intro and About views of the panel: placing, timers, closing and the link.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "IntroFixture.h"
#include "controls/App_Version.h"
#include "controls/Back_Module.h"
#include "editor/CreditClass.h"

namespace {

// Sends one left click with no modifier at a point in the widget's own coordinates; on the panel,
// each click that reaches it is counted in DblC, as the tests below check.
void Click(QWidget *w, QPoint at)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

// Writes the About/ProductPage key, in INI form, to the file Splach_Support reads the web page
// from; sync() puts it on disk before the next ShowAbout reads it, so each case sees only its own
// value.
void SetProductPage(const QString &address)
{
    QSettings settings(Splach_Support::ProductPageSettingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("About/ProductPage"), address);
    settings.sync();
}

} // namespace

// A fresh fixture leaves the panel hidden and parked above its host at (20, -57), 125 by 20, with
// no About view, no click counted, the picture offset at zero and no keyboard focus.
TEST(IntroCon, StartsParkedAndHidden)
{
    IntroFixture f;
    EXPECT_FALSE(f.panel->isVisible());
    EXPECT_EQ(f.panel->geometry(), QRect(20, -57, 125, 20));
    EXPECT_FALSE(f.panel->AboutOn);
    EXPECT_EQ(f.panel->DblC, 0);
    EXPECT_EQ(f.panel->Picleft, 0);
    EXPECT_EQ(f.panel->Pictop, 0);
    EXPECT_EQ(f.panel->focusPolicy(), Qt::NoFocus);
}

// Each offset is (window size - picture size) / 2 with C++ division truncating toward zero: 1013
// gives 423 / 2 = 211, 585 gives -5 / 2 = -2 rather than -3, 591 gives 1 / 2 = 0, and 400 by 200
// gives -190 / 2 = -95 and -162 / 2 = -81.
TEST(IntroCon, PictureIsCentredWithHalvesTruncatedTowardZero)
{
    struct Case {
        int w, h, left, top;
    };
    // The picture is 590 x 362.
    const Case cases[] = {
        {1013, 700, 211, 169}, // 423 / 2 and 338 / 2
        {585, 357, -2, -2},    // -5 / 2
        {590, 362, 0, 0},
        {591, 363, 0, 0},
        {400, 200, -95, -81},
    };
    // Each case has its own fixture of that host size: the panel fills the host, the picture sits
    // at the offsets, and the credits label sits 460 across and 70 down inside the picture.
    for (const Case &c : cases) {
        IntroFixture f(c.w, c.h);
        Splach_Support::ShowAbout();
        EXPECT_EQ(f.panel->Picleft, c.left) << c.w;
        EXPECT_EQ(f.panel->Pictop, c.top) << c.h;
        EXPECT_EQ(f.panel->geometry(), QRect(0, 0, c.w, c.h));
        EXPECT_EQ(f.panel->SplImg()->geometry(), QRect(c.left, c.top, 590, 362));
        EXPECT_EQ(f.panel->Credlab()->geometry(), QRect(c.left + 460, c.top + 70, 130, 61));
    }
}

// The intro hides the caption, link and OK button and starts the credit count CR at zero.
TEST(IntroCon, IntroEndsOnTimeAndAsksForTheEditBuffer)
{
    IntroFixture f;
    Splach_Support::ShowSplash();
    ASSERT_TRUE(f.panel->isVisible());
    EXPECT_FALSE(f.panel->SoftSupCap()->isVisible());
    EXPECT_FALSE(f.panel->URLCAP()->isVisible());
    EXPECT_FALSE(f.panel->QlbButOK()->isVisible());
    EXPECT_EQ(f.panel->Credlab()->CR, 0);

    // The credits move one step every 60 ms.
    f.clock.advance(600);
    // 600 ms at one step per 60 ms is ten steps.
    EXPECT_EQ(f.panel->Credlab()->CR, 10 * CreditClass::ScrollStep);

    // At the intro's display time the credits stop but the panel stays; its end waits a further
    // ClosePeriod, checked one millisecond short of it and then at it.
    f.clock.advance(IntroCon::IntroDisplayTime - 600);
    EXPECT_FALSE(f.panel->TimerCredit().isActive()) << "the credits stop when the intro's time is up";
    const int cr = f.panel->Credlab()->CR;
    EXPECT_EQ(f.finished, 0);
    EXPECT_TRUE(f.panel->isVisible());

    f.clock.advance(IntroCon::ClosePeriod - 1);
    EXPECT_EQ(f.finished, 0);
    EXPECT_TRUE(f.panel->isVisible());
    f.clock.advance(1);
    EXPECT_EQ(f.finished, 1);
    EXPECT_FALSE(f.panel->isVisible());
    // Ended, not parked: still the window's size; the count is left alone.
    EXPECT_EQ(f.panel->geometry(), QRect(0, 0, 1013, 700));
    EXPECT_EQ(f.panel->Credlab()->CR, cr);

    // Ten more seconds must not end it again: the end is counted once.
    f.clock.advance(10000);
    EXPECT_EQ(f.finished, 1) << "the intro ends once";
}

// In the intro, clicks on the corner and on the picture are all counted, four in all, yet none
// hides the panel, unlike the About view where the second click closes it.
TEST(IntroCon, ClicksNeverCloseTheIntro)
{
    IntroFixture f;
    Splach_Support::ShowSplash();
    for (int i = 0; i < 3; ++i)
        Click(f.panel, QPoint(5, 5));
    Click(f.panel, QPoint(f.panel->Picleft + 100, f.panel->Pictop + 100)); // on the picture
    EXPECT_TRUE(f.panel->isVisible());
    EXPECT_EQ(f.panel->DblC, 4);
}

// HideMe parks the panel at (-100, -1000), 10 by 10, and hides it, but the intro's timers go on
// and still end it once; the ending leaves the parked geometry as it is.
TEST(IntroCon, ResizeDuringTheIntroParksThePanelAndTheIntroStillEnds)
{
    IntroFixture f;
    Splach_Support::ShowSplash();
    f.clock.advance(1000);
    f.panel->HideMe(); // what the main window's layout pass does on a resize
    EXPECT_FALSE(f.panel->isVisible());
    EXPECT_EQ(f.panel->geometry(), QRect(-100, -1000, 10, 10));
    // 1000 ms already passed plus this makes IntroDisplayTime + ClosePeriod since ShowSplash.
    f.clock.advance(IntroCon::IntroDisplayTime - 1000 + IntroCon::ClosePeriod);
    EXPECT_EQ(f.finished, 1);
    EXPECT_FALSE(f.panel->isVisible());
    EXPECT_EQ(f.panel->geometry(), QRect(-100, -1000, 10, 10));
}

// About shown 2 s into the intro: the intro's end still counts once, but the panel stays visible
// and its credits keep running for the About view.
TEST(IntroCon, AboutDuringTheIntroStaysWhileTheIntroStillEnds)
{
    IntroFixture f;
    Splach_Support::ShowSplash();
    f.clock.advance(2000);
    Splach_Support::ShowAbout();
    f.clock.advance(IntroCon::IntroDisplayTime + IntroCon::ClosePeriod);
    EXPECT_EQ(f.finished, 1);
    EXPECT_TRUE(f.panel->isVisible());
    EXPECT_TRUE(f.panel->TimerCredit().isActive());
}

TEST(IntroCon, AboutShowsCaptionLinkAndOkInThePicture)
{
    IntroFixture f;
    SetProductPage(QStringLiteral("https://corvanel.example/"));
    Splach_Support::ShowAbout();
    ASSERT_TRUE(f.panel->isVisible());
    // Caption, link and OK are placed relative to the picture's offsets, so they move with it.
    const int l = f.panel->Picleft, t = f.panel->Pictop;

    QLabel *cap = f.panel->SoftSupCap();
    EXPECT_TRUE(cap->isVisible());
    EXPECT_EQ(cap->text(), QStringLiteral("For software support and updates visit:"));
    EXPECT_EQ(cap->geometry(), QRect(l + 255, t + 320, 299, 21));
    EXPECT_EQ(cap->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    IntroLinkLabel *link = f.panel->URLCAP();
    EXPECT_TRUE(link->isVisible());
    EXPECT_EQ(link->text(), QStringLiteral("https://corvanel.example/"));
    EXPECT_EQ(link->geometry(), QRect(l + 255, t + 341, 299, 21));
    EXPECT_TRUE(link->font().bold());
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0x8C, 0xC6, 0xFF));

    QPushButton *ok = f.panel->QlbButOK();
    EXPECT_TRUE(ok->isVisible());
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(ok->geometry(), QRect(l + 505, t + 244, 80, 22));
    EXPECT_FALSE(ok->isDefault());

    EXPECT_TRUE(f.panel->AboutOn);
    EXPECT_EQ(f.panel->DblC, 0);
    // Half the intro's pace.
    f.clock.advance(1200);
    EXPECT_EQ(f.panel->Credlab()->CR, 10 * CreditClass::ScrollStep);

    // OK hides and parks the panel without counting an intro end.
    Click(ok, QPoint(10, 10));
    EXPECT_FALSE(f.panel->isVisible());
    EXPECT_EQ(f.panel->geometry(), QRect(-100, -1000, 10, 10));
    EXPECT_EQ(f.finished, 0) << "only the intro's end asks for the edit buffer";
}

// Two rounds show that each ShowAbout resets the click count: the first click only counts, the
// second, anywhere on the panel, hides it and sets the count back to zero; AboutOn stays true
// after hiding.
TEST(IntroCon, SecondClickClosesTheAboutViewAndTheNextOneCountsAfresh)
{
    IntroFixture f;
    for (int round = 0; round < 2; ++round) {
        Splach_Support::ShowAbout();
        EXPECT_EQ(f.panel->DblC, 0);
        Click(f.panel, QPoint(5, 5));
        EXPECT_TRUE(f.panel->isVisible()) << "the first click only counts";
        EXPECT_EQ(f.panel->DblC, 1);
        Click(f.panel, QPoint(f.panel->Picleft + 50, f.panel->Pictop + 50));
        EXPECT_FALSE(f.panel->isVisible());
        EXPECT_EQ(f.panel->DblC, 0);
    }
    EXPECT_TRUE(f.panel->AboutOn);
}

// A second ShowAbout sets CR back to zero and builds Pic anew, which QImage shows as a different
// cacheKey.
TEST(IntroCon, EveryShowingRestartsTheCreditsAndRebuildsThePicture)
{
    IntroFixture f;
    Splach_Support::ShowAbout();
    f.clock.advance(1200);
    ASSERT_GT(f.panel->Credlab()->CR, 0);
    const qint64 first = f.panel->Pic.cacheKey();
    Splach_Support::ShowAbout();
    EXPECT_EQ(f.panel->Credlab()->CR, 0);
    EXPECT_NE(f.panel->Pic.cacheKey(), first);
}

// InitSplash alone builds Pic without showing the panel; it keeps the splash bitmap's size.
TEST(IntroCon, PictureCarriesMaskVersionAndNoticeLines)
{
    IntroFixture f;
    f.panel->InitSplash();
    const QImage &pic = f.panel->Pic;
    const QImage &splash = Back_Module::Picture(QStringLiteral("Ver2_Splash_Screen.bmp"));
    const QImage &mask = Back_Module::Picture(QStringLiteral("Ver2_Splash_Screen_Mask.bmp"));
    ASSERT_EQ(pic.size(), splash.size());
    ASSERT_EQ(mask.size(), splash.size());
    EXPECT_GE(pic.width(), 590);
    EXPECT_GE(pic.height(), 362);

    EXPECT_EQ(IntroCon::VersionLine(), QStringLiteral("Version. ") + App::ShortVersion());
    EXPECT_FALSE(App::ShortVersion().isEmpty());
    EXPECT_TRUE(IntroCon::NoticeLine().contains(QStringLiteral("Corvanel")));

    // The mask sets the alpha: black opaque, white transparent.
    for (const QPoint at : {QPoint(20, 20), QPoint(300, 150), QPoint(300, 350), QPoint(5, 340)}) {
        const int expected = 255 - qGray(mask.pixel(at));
        EXPECT_NEAR(qAlpha(pic.pixel(at)), expected, 1) << at.x() << "," << at.y();
    }
    EXPECT_EQ(qAlpha(pic.pixel(300, 150)), 255);
    EXPECT_EQ(qAlpha(pic.pixel(300, 350)), 0);

    // White text stands at the two baselines and nowhere else the plain picture differs.
    auto differs = [&](QRect area) {
        const QImage plain = splash.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage drawn = pic.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qAlpha(drawn.pixel(x, y)) == 255 && drawn.pixel(x, y) != plain.pixel(x, y))
                    ++n;
        return n;
    };
    EXPECT_GT(differs(QRect(186, 122, 60, 10)), 20) << "version line";
    EXPECT_GT(differs(QRect(186, 258, 60, 10)), 20) << "notice line";
    EXPECT_EQ(differs(QRect(0, 0, 180, 300)), 0) << "nothing left of the lines";
    EXPECT_EQ(differs(QRect(186, 140, 270, 110)), 0) << "nothing between the lines";
}

// The host is painted white so that the panel's backdrop colour at (3, 3) can only come from the
// panel.
TEST(IntroCon, BackdropDimsTheWindowAndBoxesTheCaptionInTheAboutView)
{
    IntroFixture f;
    f.host->setAutoFillBackground(true);
    QPalette pal = f.host->palette();
    pal.setColor(QPalette::Window, Qt::white);
    f.host->setPalette(pal);

    Splach_Support::ShowSplash();
    QImage shot = f.host->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(3, 3)), QColor(0x80, 0x80, 0x40));
    const QPoint underCaption(f.panel->Picleft + 260, f.panel->Pictop + 350);
    EXPECT_EQ(QColor(shot.pixel(underCaption)), QColor(0x80, 0x80, 0x40)) << "no box in the intro";

    SetProductPage(QStringLiteral("https://corvanel.example/"));
    Splach_Support::ShowAbout();
    shot = f.host->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(3, 3)), QColor(0x80, 0x80, 0x40));
    const QRect cap = f.panel->SoftSupCap()->geometry();
    // In the About view a black box spans from 6 above the caption to 60 high, so top - 5 and top
    // + 50 are inside and top + 55 is outside, and it is no wider than the caption.
    EXPECT_EQ(QColor(shot.pixel(cap.left() + 3, cap.top() + 50)), QColor(Qt::black)) << "the box behind caption and link";
    EXPECT_EQ(QColor(shot.pixel(cap.left() + 3, cap.top() - 5)), QColor(Qt::black)) << "the box starts 6 above the caption";
    EXPECT_EQ(QColor(shot.pixel(cap.left() + 3, cap.top() + 55)), QColor(0x80, 0x80, 0x40)) << "and is 60 high";
    EXPECT_EQ(QColor(shot.pixel(cap.right() + 2, cap.top() + 20)), QColor(0x80, 0x80, 0x40)) << "as wide as the caption";
}

// The opener is replaced by one that records each URL, so no browser is started; only a trimmed
// http or https address with a host is shown and clickable.
TEST(IntroCon, LinkOpensTheSetWebPageAndNothingWhenUnset)
{
    std::vector<QUrl> opened;
    Splach_Support::setWebPageOpener([&](const QUrl &url) { opened.push_back(url); });

    struct Case {
        const char *setting;
        const char *shown; // "" when the label must show nothing and take no click
    };
    const Case cases[] = {
        {"", ""},
        {"https://corvanel.example/support", "https://corvanel.example/support"},
        {"  http://corvanel.example/  ", "http://corvanel.example/"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"not a web address", ""},
    };
    for (const Case &c : cases) {
        IntroFixture f;
        SetProductPage(QString::fromUtf8(c.setting));
        Splach_Support::ShowAbout();
        IntroLinkLabel *link = f.panel->URLCAP();
        const QString shown = QString::fromUtf8(c.shown);
        EXPECT_EQ(link->text(), shown) << c.setting;
        EXPECT_EQ(link->isClickable(), !shown.isEmpty()) << c.setting;
        opened.clear();
        EXPECT_EQ(link->isVisible(), !shown.isEmpty()) << c.setting;
        // With nothing shown, a click where the link would be falls through to the panel and
        // counts as its first click.
        if (shown.isEmpty()) {
            Click(f.panel, link->geometry().center());
            EXPECT_TRUE(opened.empty()) << c.setting;
            EXPECT_EQ(f.panel->DblC, 1) << "without a link its place is part of the panel";
        } else {
            // A click on a shown link opens exactly that address once and leaves the click count
            // and visibility alone.
            Click(link, link->rect().center());
            ASSERT_EQ(opened.size(), 1u) << c.setting;
            EXPECT_EQ(opened[0], QUrl(shown));
            EXPECT_EQ(f.panel->DblC, 0) << "a click on the link leaves the panel as it was";
            EXPECT_TRUE(f.panel->isVisible());
            EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        }
    }
    // The recording opener refers to this test's local vector, so it is cleared before that vector
    // goes out of scope.
    Splach_Support::setWebPageOpener({});
}

// Written by hand because QSettings in INI form reads an unquoted value with commas as a list; the
// shown text must still be the whole address.
TEST(IntroCon, AnAddressWithCommasWrittenByHandShowsWhole)
{
    IntroFixture f;
    const QString path = Splach_Support::ProductPageSettingsFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_GT(file.write("[About]\nProductPage=https://corvanel.example/find?a=1,2\n"), 0);
    file.close();
    Splach_Support::ShowAbout();
    EXPECT_EQ(f.panel->URLCAP()->text(), "https://corvanel.example/find?a=1,2");
    EXPECT_TRUE(f.panel->URLCAP()->isClickable());
}

// With no page set by default, the About view shows only the OK button.
TEST(IntroCon, WithoutAWebPageTheAboutViewShowsNeitherCaptionNorLink)
{
    IntroFixture f;
    EXPECT_TRUE(Splach_Support::ProductPage().isEmpty()) << "no web page by default";
    Splach_Support::ShowAbout();
    EXPECT_TRUE(f.panel->URLCAP()->text().isEmpty());
    EXPECT_FALSE(f.panel->URLCAP()->isClickable());
    EXPECT_FALSE(f.panel->URLCAP()->isVisible());
    EXPECT_FALSE(f.panel->SoftSupCap()->isVisible());
    EXPECT_TRUE(f.panel->QlbButOK()->isVisible());
}

// With no panel set, ShowSplash and ShowAbout must make no top-level window and show none, checked
// by comparing the lists taken before.
TEST(IntroCon, NoPanelMeansNothingToShow)
{
    Splach_Support::setIntroPanel(nullptr);
    auto shown = [] {
        QWidgetList visible;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visible << w;
        return visible;
    };
    const QWidgetList windowsBefore = QApplication::topLevelWidgets();
    const QWidgetList shownBefore = shown();
    Splach_Support::ShowSplash();
    Splach_Support::ShowAbout();
    EXPECT_EQ(Splach_Support::IntroPanel(), nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets(), windowsBefore) << "a window was made";
    EXPECT_EQ(shown(), shownBefore) << "a window was shown";
}
