// The drawn button: click rules, command codes, pop-up list numbering, the
// style presets and what each style paints.
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/MenuTreePopup.h"
#include "controls/QlbBut.h"

namespace {

// PaintMe draws into an image first filled with under, so any pixel the button leaves alone keeps
// that colour.
QImage Render(QlbBut &but, QRgb under = qRgb(0, 0, 255))
{
    QImage img(but.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(under);
    QPainter g(&img);
    but.PaintMe(g);
    return img;
}

// Restores the real pop-up after each test that chooses in place of a person.
struct ChooserGuard {
    // An empty chooser brings back the real pop-up for the tests after this one.
    ~ChooserGuard() { MenuTreePopup::setChooser({}); }
};

// First action with exactly this text, or nullptr; the chooser returns it as the person's pick.
QAction *ActionNamed(QMenu &menu, const QString &text)
{
    for (QAction *a : menu.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

TEST(QlbButTest, ReleaseDecidesTheClick)
{
    struct Case {
        QPoint release;
        bool clicks;
    };
    // A 60 x 18 button pressed in the middle.
    const Case cases[] = {
        {{30, 9}, true},   // inside
        {{1, 9}, true},    // first column after the left edge
        {{0, 9}, false},   // leftmost column
        {{60, 9}, true},   // the column x = W
        {{30, 0}, true},   // top row
        {{30, 18}, true},  // the row y = H
        {{61, 9}, false},  // right of the button
        {{30, 19}, false}, // below
        {{30, -1}, false}, // above
        {{-4, 9}, false},  // left of the button
    };
    // The press is always at (30,9). From the table, a release counts as a click for 1 <= x <= 60
    // and 0 <= y <= 18: x 0 is out, y 0 is in, and x = W and y = H are both in.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "release at " << c.release.x() << "," << c.release.y());
        QlbBut but;
        but.resize(60, 18);
        // SetMe gives the caption, NoCommand and style 202.
        but.SetMe(QStringLiteral("OK"), QlbBut::NoCommand, 202);
        QSignalSpy changed(&but, &QlbBut::Changed);
        QTest::mousePress(&but, Qt::LeftButton, {}, QPoint(30, 9));
        EXPECT_TRUE(but.Down);
        QTest::mouseRelease(&but, Qt::LeftButton, {}, c.release);
        EXPECT_FALSE(but.Down); // drawn released either way
        EXPECT_EQ(changed.count(), c.clicks ? 1 : 0);
    }
}

TEST(QlbButTest, ClickHandsOnTheCommandCodeOrRaisesChanged)
{
    struct Case {
        int code;
        bool changed;
    };
    const Case cases[] = {{9999, true}, {1061, false}, {99, false}, {0, false}};
    // Code 9999 raises Changed. 1061, 99 and 0 emit CommandMessage instead, carrying Index (3
    // here) and then the code.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        QlbBut but;
        but.resize(80, 17);
        but.Index = 3;
        but.SetMe(QStringLiteral("MIDI"), c.code, 201);
        QSignalSpy changed(&but, &QlbBut::Changed);
        QSignalSpy command(&but, &QlbBut::CommandMessage);
        QTest::mouseClick(&but, Qt::LeftButton, {}, QPoint(40, 8));
        EXPECT_EQ(changed.count(), c.changed ? 1 : 0);
        if (c.changed) {
            EXPECT_EQ(command.count(), 0);
        } else {
            ASSERT_EQ(command.count(), 1);
            EXPECT_EQ(command.at(0).at(0).toInt(), 3);
            EXPECT_EQ(command.at(0).at(1).toInt(), c.code);
        }
        // Clicking from code does the same, without a press.
        but.Clicked();
        EXPECT_EQ(changed.count() + command.count(), 2);
        EXPECT_FALSE(but.Down);
    }
}

TEST(QlbButTest, ContextualClickPressesUnlessTheOwnerTakesIt)
{
    // A right press with no owner acts like a left one: it draws pressed, and the release raises
    // Changed.
    QlbBut plain;
    plain.resize(60, 18);
    plain.SetMe(QStringLiteral("SAVE"), QlbBut::NoCommand, 202);
    QSignalSpy changed(&plain, &QlbBut::Changed);
    QTest::mousePress(&plain, Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_TRUE(plain.Down);
    QTest::mouseRelease(&plain, Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_EQ(changed.count(), 1);

    QlbBut owned;
    owned.resize(60, 18);
    owned.SetMe(QStringLiteral("SAVE"), QlbBut::NoCommand, 202);
    // The owner sets handled through the pointer to claim the click; then the press draws no Down
    // and the release raises no Changed.
    QObject::connect(&owned, &QlbBut::Pop_Right, [](bool *handled) { *handled = true; });
    QSignalSpy ownedChanged(&owned, &QlbBut::Changed);
    QTest::mousePress(&owned, Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_FALSE(owned.Down);
    QTest::mouseRelease(&owned, Qt::RightButton, {}, QPoint(10, 5));
    EXPECT_EQ(ownedChanged.count(), 0);
}

TEST(QlbButTest, PopUpIndexCountsSeparators)
{
    ChooserGuard guard;
    struct Case {
        QString choice; // empty: dismissed
        int index;      // -1: no PopMenu
    };
    // Indices count the separators: with "-" at positions 2 and 4, Delete is 3 and Clear All is 5.
    // An empty choice returns nullptr and emits no PopMenu.
    const Case cases[] = {
        {QStringLiteral("Copy"), 0},   {QStringLiteral("Paste"), 1},     {QStringLiteral("Delete"), 3},
        {QStringLiteral("Clear All"), 5}, {QString(), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.choice.toStdString());
        QlbBut but;
        but.resize(60, 18);
        but.SetMe(QStringLiteral("EDIT"), QlbBut::NoCommand, 202);
        for (const char *text : {"Copy", "Paste", "-", "Delete", "-", "Clear All"})
            but.AddMenuItem(QString::fromLatin1(text), false, false);
        // MenuItemsCount includes the two "-" entries.
        ASSERT_EQ(but.MenuItemsCount, 6);

        QSignalSpy status(&but, &QlbBut::MenuStatus);
        QSignalSpy popped(&but, &QlbBut::PopMenu);
        QSignalSpy changed(&but, &QlbBut::Changed);
        int statusBeforeMenu = -1;
        int separators = 0;
        // The chooser gets the built menu. It records how many MenuStatus signals came before the
        // menu, counts separators, and returns the chosen action.
        MenuTreePopup::setChooser([&](QMenu &menu) -> QAction * {
            statusBeforeMenu = int(status.count());
            EXPECT_FALSE(but.Down);
            for (QAction *a : menu.actions())
                separators += a->isSeparator() ? 1 : 0;
            return c.choice.isEmpty() ? nullptr : ActionNamed(menu, c.choice);
        });
        QTest::mousePress(&but, Qt::LeftButton, {}, QPoint(20, 9));
        QTest::mouseRelease(&but, Qt::LeftButton, {}, QPoint(20, 9));
        // MenuStatus is emitted once before the menu opens, by then Down is already clear, and
        // each "-" becomes a real separator.
        EXPECT_EQ(statusBeforeMenu, 1);
        EXPECT_EQ(separators, 2);
        EXPECT_FALSE(but.Down);
        EXPECT_EQ(changed.count(), 0); // a pop-up button never clicks
        if (c.index < 0) {
            EXPECT_EQ(popped.count(), 0);
        } else {
            ASSERT_EQ(popped.count(), 1);
            EXPECT_EQ(popped.at(0).at(0).toInt(), c.index);
        }
    }
}

TEST(QlbButTest, PopUpEntriesAreTickedAsAdded)
{
    ChooserGuard guard;
    QlbBut but;
    but.resize(90, 18);
    but.SetMe(QStringLiteral("LOAD FROM..."), QlbBut::NoCommand, 202);
    // AddMenuItem's second argument ticks the entry; the chooser reads the ticks of the
    // non-separator actions in order.
    but.AddMenuItem(QStringLiteral("From File..."), false);
    but.AddMenuItem(QStringLiteral("-"), false);
    but.AddMenuItem(QStringLiteral("From User Bank 1"), true);
    but.AddMenuItem(QStringLiteral("From User Bank 2"), false);
    std::vector<bool> ticks;
    MenuTreePopup::setChooser([&](QMenu &menu) -> QAction * {
        for (QAction *a : menu.actions())
            if (!a->isSeparator())
                ticks.push_back(a->isChecked());
        return nullptr;
    });
    QTest::mouseClick(&but, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ticks, (std::vector<bool>{false, true, false}));
}

TEST(QlbButTest, SetMePresets)
{
    struct Case {
        int style;
        QRgb back, backDn, fore, up, dn;
        int justific, fontSize, left, top;
        int height;
    };
    // Offsets of 77 and the untouched styles keep what the test put there (5, 6).
    const Case cases[] = {
        {77, 0x352E43, 0x202020, 0x000000, 0x2D8CBA, 0x000000, 1, 11, 5, 6, 30},
        {201, 0x352E43, 0x202020, 0x000000, 0x2D8CBA, 0x000000, 1, 11, 0, 1, 30},
        {202, 0x352E43, 0x202020, 0x000000, 0x2D8CBA, 0x000000, 1, 11, 0, 1, 30},
        {203, 0x352E43, 0x202020, 0xFFFFFF, 0x2D8CBA, 0x000000, 1, 11, 0, 1, 17},
        {0, 0x010203, 0x010203, 0x010203, 0x010203, 0x010203, 2, 9, 5, 6, 30},
        {9, 0x010203, 0x010203, 0x010203, 0x010203, 0x010203, 2, 9, 5, 6, 30},
    };
    // Styles 201 to 203 set colours, Justific 1, font 11 and offsets 0,1. 77 sets the same colours
    // but keeps the offsets, while 0 and 9 change nothing. 203 alone gets a white caption and
    // height 17; the others keep the 30 from resize.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        QlbBut but;
        but.resize(100, 30);
        const QColor marker(0x010203);
        // Every colour starts at 0x010203, so a colour a style leaves alone shows as that value.
        but.BackColor = but.BackColorDn = but.ForeColor = but.UpFrame = but.DnFrame = marker;
        but.ForeColorOn = but.BackColorOn = marker;
        but.Justific = 2;
        but.FontSize = 9;
        but.leftOffset = 5;
        but.topOffset = 6;
        // Caption, command flag and style are stored whatever the style.
        but.SetMe(QStringLiteral("X"), 42, c.style);
        EXPECT_EQ(but.Caption, QStringLiteral("X"));
        EXPECT_EQ(but.CommandFlag, 42);
        EXPECT_EQ(but.Style, c.style);
        EXPECT_EQ(but.BackColor.rgb() & 0xFFFFFF, c.back);
        EXPECT_EQ(but.BackColorDn.rgb() & 0xFFFFFF, c.backDn);
        EXPECT_EQ(but.ForeColor.rgb() & 0xFFFFFF, c.fore);
        EXPECT_EQ(but.UpFrame.rgb() & 0xFFFFFF, c.up);
        EXPECT_EQ(but.DnFrame.rgb() & 0xFFFFFF, c.dn);
        EXPECT_EQ(but.Justific, c.justific);
        EXPECT_EQ(but.FontSize, c.fontSize);
        EXPECT_EQ(but.leftOffset, c.left);
        EXPECT_EQ(but.topOffset, c.top);
        EXPECT_EQ(but.height(), c.height);
        // Only 201 sets the on-caption colour; nothing sets the on-face colour.
        EXPECT_EQ(but.ForeColorOn.rgb() & 0xFFFFFF, c.style == 201 ? 0x000000u : 0x010203u);
        EXPECT_EQ(but.BackColorOn.rgb() & 0xFFFFFF, 0x010203u);
    }
}

TEST(QlbButTest, OpenClearsStateThenRaisesOpenMeOnce)
{
    QlbBut but;
    but.resize(60, 18);
    // Value and Down are set before the first show. The OpenMe handler sees both false, so opening
    // clears them before it emits.
    but.Value = true;
    but.Down = true;
    std::vector<std::pair<bool, bool>> seen;
    QObject::connect(&but, &QlbBut::OpenMe, [&] {
        seen.emplace_back(but.Value, but.Down);
        but.SetMe(QStringLiteral("USER"), QlbBut::NoCommand, 202);
    });
    but.show();
    but.hide();
    // The second show, after a hide, raises no further OpenMe.
    but.show();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].first);
    EXPECT_FALSE(seen[0].second);
    EXPECT_EQ(but.Style, 202);
}

TEST(QlbButTest, WhatEachStyleShows)
{
    // Value shows on 0 and 77 only; Down on 0, 201, 202 and 203 only.
    struct Case {
        int style;
        bool valueShows;
        bool downShows;
    };
    const Case cases[] = {{0, true, true},     {9, false, false},   {77, true, false},
                          {201, false, true},  {202, false, true},  {203, false, true}};
    // Each style is rendered plain, then with Value on, then with Down on, and each result is
    // compared with the plain image.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        QlbBut but;
        but.resize(80, 18);
        but.SetMe(QStringLiteral("EDIT"), QlbBut::NoCommand, c.style);
        but.BackColor = QColor(QRgb(0x404040));
        but.ForeColor = QColor(QRgb(0xFFFFFF));
        but.BackColorDn = QColor(QRgb(0x101010));
        but.UpFrame = QColor(QRgb(0x909090));
        but.FontSize = 11;
        but.BackG = QImage(10, 10, QImage::Format_ARGB32_Premultiplied);
        but.BackG.fill(Qt::red);
        // The rendered image changes with the SetValue call only for the styles that draw Value.
        but.SetValue(false, QColor(QRgb(0x203040)), QColor(QRgb(0xC0C0C0)));
        const QImage plain = Render(but);
        but.SetValue(true, QColor(QRgb(0x808080)), QColor(QRgb(0xFFFFFF)));
        EXPECT_EQ(Render(but) != plain, c.valueShows);
        but.SetValue(false, QColor(QRgb(0x203040)), QColor(QRgb(0xC0C0C0)));
        but.Down = true;
        EXPECT_EQ(Render(but) != plain, c.downShows);
    }
}

TEST(QlbButTest, PaintDetails)
{
    const QRgb under = qRgb(0, 0, 255);
    {
        SCOPED_TRACE("style 0 leaves its four corner pixels");
        // No SetMe call here: the button keeps its initial style, which the case at 943 lists as
        // 0.
        QlbBut but;
        but.resize(40, 16);
        but.BackColor = QColor(QRgb(0x404040));
        but.UpFrame = QColor(QRgb(0xA0A0A0));
        but.DnFrame = QColor(QRgb(0x101010));
        const QImage img = Render(but, under);
        // Corners keep under, the top edge takes UpFrame, the right edge DnFrame, and the inside
        // BackColor.
        for (const QPoint p : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 15), QPoint(39, 15)})
            EXPECT_EQ(img.pixel(p), under);
        EXPECT_EQ(img.pixel(5, 0), qRgb(0xA0, 0xA0, 0xA0));
        EXPECT_EQ(img.pixel(39, 5), qRgb(0x10, 0x10, 0x10));
        EXPECT_EQ(img.pixel(20, 8), qRgb(0x40, 0x40, 0x40));
    }
    {
        SCOPED_TRACE("style 77 right after SetMe is black on black");
        QlbBut but;
        but.resize(30, 18);
        // Right after SetMe with style 77, every pixel renders black.
        but.SetMe(QStringLiteral("1"), QlbBut::NoCommand, 77);
        const QImage img = Render(but, under);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ASSERT_EQ(img.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
    }
    {
        SCOPED_TRACE("a style outside the six paints nothing");
        QlbBut but;
        but.resize(30, 18);
        // Style 5 paints nothing: the centre and corner keep under even with BackColor set.
        but.SetMe(QStringLiteral("X"), 0, 5);
        but.BackColor = QColor(QRgb(0x404040));
        const QImage img = Render(but, under);
        EXPECT_EQ(img.pixel(15, 9), under);
        EXPECT_EQ(img.pixel(0, 0), under);
    }
    {
        SCOPED_TRACE("pressed skinned faces are darker");
        for (int style : {201, 202, 203}) {
            QlbBut but;
            but.resize(80, 18);
            but.SetMe(QString(), QlbBut::NoCommand, style);
            // For styles 201, 202 and 203, the centre pixel's grey value is lower when Down.
            const QRgb up = Render(but).pixel(40, 8);
            but.Down = true;
            const QRgb down = Render(but).pixel(40, 8);
            EXPECT_LT(qGray(down), qGray(up)) << style;
        }
    }
}
