/*
 * Checks two window helpers. CenterWithSize shows a window at its own size, centred in the primary
 * screen's available area, and pins it to that area's left or top edge on any axis where the
 * window is larger. Top_CellText and Kid_CellText set a painter's pen from the dark or light
 * appearance, the row, the selected row and the column. The cell-text fixture saves the
 * application palette before each test and restores it afterwards, so the window colour set for
 * one case never leaks into other tests.
 */
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/WindowUtils.h"

namespace {

TEST(CenterWithSizeTest, CentresOrPinsToTheEdge)
{
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        int w, h;
    };
    // One window that fits both ways, one wider than the available area, and one taller than it.
    for (const Case c : {Case{200, 100}, Case{avail.width() + 300, 50}, Case{80, avail.height() + 10}}) {
        QWidget window;
        window.resize(c.w, c.h);
        Declaration_Module::CenterWithSize(&window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.size(), QSize(c.w, c.h));
        // Example: a 200-wide window in a 1000-wide area gets left (1000 - 200) / 2 = 400. A width
        // above the area's width gets 0, so the window starts at the area's left edge.
        const int left = c.w > avail.width() ? 0 : (avail.width() - c.w) / 2;
        const int top = c.h > avail.height() ? 0 : (avail.height() - c.h) / 2;
        EXPECT_EQ(window.pos(), avail.topLeft() + QPoint(left, top)) << c.w << "x" << c.h;
    }
}

class CellTextTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = QApplication::palette(); }
    void TearDown() override { QApplication::setPalette(m_saved); }
    // Only the Window role changes. The ASSERT in each case checks that isDarkAppearance follows
    // this colour.
    void setWindowColor(QColor c)
    {
        QPalette p = m_saved;
        p.setColor(QPalette::Window, c);
        QApplication::setPalette(p);
    }
    QPalette m_saved;
};

TEST_F(CellTextTest, ColoursByAppearanceRowAndColumn)
{
    struct Case
    {
        bool dark;
        bool top; // Top_CellText, else Kid_CellText
        qint64 row, selected, column;
        QRgb color; // 0x12345678: the pen is left alone
    };
    // A marker, not a colour: where a case expects it, the test expects the pen 0x345678 that was
    // set before the call, meaning the helper left the pen alone.
    constexpr QRgb kUnchanged = 0x12345678;
    const Case cases[] = {
        {true, true, 3, 3, 0, 0xB58B0F},   {true, true, 3, 5, 0, 0xB58B0F},
        {true, true, 3, 3, 1, kUnchanged}, {true, false, 2, 4, 1, kUnchanged},
        {true, false, 2, 4, 0, 0xB58B0F},  {false, true, 3, 3, 0, 0x000000},
        {false, true, 3, 3, 1, 0x000000},  {false, true, 2, 3, 0, 0xFCD381},
        {false, false, 2, 3, 0, 0x8BBEF1}, {false, true, 2, 3, 1, 0xFFFFFF},
        {false, false, 2, 3, 1, 0xFFFFFF}, {false, false, 0, -1, 0, 0x8BBEF1},
    };
    for (const Case &c : cases) {
        setWindowColor(c.dark ? QColor(QRgb(0x202124)) : QColor(QRgb(0xECECEC)));
        ASSERT_EQ(Additions_Module::isDarkAppearance(), c.dark);
        QImage image(4, 4, QImage::Format_RGB32);
        QPainter g(&image);
        g.setPen(QColor(QRgb(0x345678)));
        // Top_CellText is used when top is set and Kid_CellText otherwise, on a small image, so
        // only the painter's pen is examined.
        if (c.top)
            Additions_Module::Top_CellText(g, c.row, c.selected, c.column);
        else
            Additions_Module::Kid_CellText(g, c.row, c.selected, c.column);
        const QRgb expected = c.color == kUnchanged ? 0x345678 : c.color;
        // The alpha byte is masked off, so only the red, green and blue parts are compared with
        // the table.
        EXPECT_EQ(g.pen().color().rgb() & 0xFFFFFF, expected)
            << "dark " << c.dark << " top " << c.top << " row " << c.row << " col " << c.column;
    }
}

} // namespace
