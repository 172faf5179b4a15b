/*
 * Tests the three row drawing routines of ProgramRows (expanded, compact and category) by painting
 * one row into a recording device and checking each text's place, pixel size, colour and boldness,
 * along with the fills, pictures and bottom line. Every test builds its program from 2048 zero
 * bytes, then sets names, category, tempo, effect, arp and unison bytes. CategoryNames installs a
 * provider that names categories "CAT<n>" for the length of a test. draw() paints the cell away
 * from the origin and moves the records back into cell coordinates. The last tests check that
 * drawListRow and Drag_Program choose the style from the row height.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "RecordingPaintDevice.h"
#include "controls/ProgramRows.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

namespace {

// Offsets into the program data, set by program() and read back as the ARP, tempo and effect
// texts.
constexpr int ArpByte = ProgramLayout::ArpOnOff;
constexpr int TempoByte = ProgramLayout::ClockBpm;
constexpr int EffectByte = ProgramLayout::EffectType;

// Sets the category name provider for the object's lifetime; the destructor sets it to nullptr, so
// no provider is left for later tests.
struct CategoryNames
{
    CategoryNames()
    {
        V2_program::setCategoryNameProvider([](qint64 c) { return QStringLiteral("CAT%1").arg(c); });
    }
    ~CategoryNames() { V2_program::setCategoryNameProvider(nullptr); }
};

// Names are stored through SetNameA and SetNameB, and the tests look for them padded to 20
// characters, e.g. "Row Name" plus 12 spaces. Category 3 shows as "CAT3" and tempo 120 as "120".
V2_program program(bool arp, bool unison)
{
    V2_program p;
    p.SetData(QByteArray(2048, '\0'));
    p.SetNameA("Row Name");
    p.SetNameB("Other Layer");
    p.setByteAt(ProgramLayout::CategoryByte, 3);
    p.setByteAt(TempoByte, 120);
    p.setByteAt(EffectByte, 4); // "CHOR"
    p.setByteAt(ArpByte, arp ? 1 : 0);
    p.setByteAt(ProgramLayout::Unison, unison ? 1 : 0);
    return p;
}

enum class Style { Expanded, Compact, Category };

// Draws one row into a recording device, the cell placed away from the origin so that every
// position must be counted from the cell.
RecordingPaintDevice::Record draw(V2_program &p, Style style, bool selected, qint64 bank, int width = 300, int margin = 24)
{
    // With the cell at (7,100), any text placed in device coordinates instead of cell coordinates
    // shows up off by 7 or 100.
    constexpr QPoint Origin(7, 100);
    // 48, 20 and 32 are the heights at which drawListRow and Drag_Program choose expanded, compact
    // and category in the last tests.
    const int height = style == Style::Expanded ? 48 : style == Style::Compact ? 20 : 32;
    RecordingPaintDevice device(Origin.x() + width, Origin.y() + height);
    QPainter g(&device);
    const QRect cell(Origin, QSize(width, height));
    switch (style) {
    case Style::Expanded:
        // With bank 1 and 5 the number reads "U 2 P 6"; bank 0 gives "U 1 P 6" and bank 4 gives "F
        // 1 P 6".
        ProgramRows::ROW_DRAW_exp(p, selected, bank, 5, g, cell, margin);
        break;
    case Style::Compact:
        ProgramRows::ROW_DRAW_nn(p, selected, bank, 5, g, cell);
        break;
    case Style::Category:
        ProgramRows::ROW_DRAW_ncat(p, selected, bank, 5, g, cell);
        break;
    }
    // Painting is ended before the record is copied.
    g.end();
    // Back to cell coordinates.
    RecordingPaintDevice::Record drawn = device.record;
    for (auto &t : drawn.texts)
        t.at -= QPointF(Origin);
    for (auto &f : drawn.fills)
        f.rect.translate(-QPointF(Origin));
    for (auto &pic : drawn.pictures)
        pic.target.translate(-QPointF(Origin));
    for (auto &l : drawn.lines)
        l.line.translate(-QPointF(Origin));
    return drawn;
}

} // namespace

// With bank 1 the number is drawn at x 6 in every style. With bank -1 there is no number in any
// form, no text starts left of x 8, and the name stays at x 66, where it sits when there is a
// number.
TEST(ProgramRows, NumberOnlyWithASlotNameAlways)
{
    CategoryNames names;
    for (Style style : {Style::Expanded, Style::Compact, Style::Category}) {
        for (bool selected : {false, true}) {
            SCOPED_TRACE(testing::Message() << "style " << int(style) << " selected " << selected);
            V2_program p = program(false, false);
            auto slotted = draw(p, style, selected, 1, 300);
            ASSERT_NE(slotted.findText(QStringLiteral("U 2 P 6")), nullptr);
            EXPECT_EQ(slotted.findText(QStringLiteral("U 2 P 6"))->at.x(), 6);
            EXPECT_NE(slotted.findText(QStringLiteral("Row Name            ")), nullptr);

            auto library = draw(p, style, selected, -1, 300);
            EXPECT_EQ(library.findText(QStringLiteral("U 2 P 6")), nullptr);
            EXPECT_EQ(library.findText(QStringLiteral("006")), nullptr);
            for (const auto &t : library.texts)
                EXPECT_GE(t.at.x(), 8) << t.text.toStdString();
            const auto *name = library.findText(QStringLiteral("Row Name            "));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->at.x(), 66);
        }
    }
}

TEST(ProgramRows, ExpandedRowPlacesAndColours)
{
    CategoryNames names;
    struct Case
    {
        QString text;
        double x, y;
        int size;
        QRgb selected, plain;
    };
    // W 300, margin 24: the right-hand column starts at 276.
    const Case cases[] = {
        {QStringLiteral("U 1 P 6"), 6, 15, 12, 0xF0C646, 0xECB613},
        {QStringLiteral("Row Name            "), 66, 15, 12, 0xFFFFFE, 0xF4F4F4},
        {QStringLiteral("Other Layer         "), 66, 29, 10, 0xF4F4F4, 0xC0C0C0},
        {QStringLiteral("CAT3"), 8, 42, 11, 0x8BB5E2, 0x8BB5E2},
        {QStringLiteral("ARP"), 202, 42, 10, 0xE18324, 0xE18324},
        {QStringLiteral("UNI"), 224, 42, 10, 0xDDBFF9, 0xCA9AF5},
        {QStringLiteral("120"), 246, 42, 10, 0xC4ECFF, 0x51C7FF},
        {QStringLiteral("CHOR"), 162, 42, 10, 0xFF0000, 0x9B0000},
    };
    // Bank 0, so the number reads "U 1 P 6". Right-column texts are spaced 22 apart (ARP 202, UNI
    // 224, BPM 246), and the effect sits left of them at 162.
    for (bool selected : {false, true}) {
        V2_program p = program(true, true);
        auto row = draw(p, Style::Expanded, selected, 0);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text.toStdString() + (selected ? " selected" : " plain"));
            const auto *t = row.findText(c.text);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->at, QPointF(c.x, c.y));
            EXPECT_EQ(t->pixelSize, c.size);
            // Colours are compared on their low 24 bits, ignoring alpha.
            EXPECT_EQ(t->colour.rgb() & 0xFFFFFF, selected ? c.selected : c.plain);
        }
        // Drawn in this order: ARP, UNI, BPM, effect.
        QStringList order;
        for (const auto &t : row.texts)
            order << t.text;
        EXPECT_LT(order.indexOf("ARP"), order.indexOf("UNI"));
        EXPECT_LT(order.indexOf("UNI"), order.indexOf("120"));
        EXPECT_LT(order.indexOf("120"), order.indexOf("CHOR"));

        // A selected row's number is bold and the name stays bold; layer B's name is not.
        EXPECT_EQ(row.findText("U 1 P 6")->bold, selected);
        EXPECT_EQ(row.findText("Row Name            ")->bold, selected);
        EXPECT_FALSE(row.findText("Other Layer         ")->bold);
        EXPECT_FALSE(row.findText("CAT3")->bold);
    }
}

// With arp and unison off, their texts are missing, while the tempo and effect texts are still
// drawn.
TEST(ProgramRows, ArpAndUnisonOnlyWhenOnBpmAndEffectAlways)
{
    CategoryNames names;
    V2_program p = program(false, false);
    auto row = draw(p, Style::Expanded, false, 0);
    EXPECT_EQ(row.findText("ARP"), nullptr);
    EXPECT_EQ(row.findText("UNI"), nullptr);
    EXPECT_NE(row.findText("120"), nullptr);
    EXPECT_NE(row.findText("CHOR"), nullptr);
}

// At margin 0, each right-column text lies 24 pixels right of its margin 24 place: 202 to 226, 224
// to 248, 246 to 270 and 162 to 186.
TEST(ProgramRows, MarginMovesTheWholeRightColumn)
{
    CategoryNames names;
    V2_program p = program(true, true);
    auto row = draw(p, Style::Expanded, false, 0, 300, 0);
    EXPECT_EQ(row.findText("ARP")->at.x(), 226);
    EXPECT_EQ(row.findText("UNI")->at.x(), 248);
    EXPECT_EQ(row.findText("120")->at.x(), 270);
    EXPECT_EQ(row.findText("CHOR")->at.x(), 186);
}

TEST(ProgramRows, CompactAndCategoryRows)
{
    CategoryNames names;
    for (bool selected : {false, true}) {
        V2_program p = program(true, true);
        // Compact: the number and name at y 13 and exactly two texts; the number is never bold,
        // even when selected.
        auto compact = draw(p, Style::Compact, selected, 4);
        ASSERT_NE(compact.findText("F 1 P 6"), nullptr);
        EXPECT_EQ(compact.findText("F 1 P 6")->at, QPointF(6, 13));
        EXPECT_EQ(compact.findText("F 1 P 6")->colour.rgb() & 0xFFFFFF, selected ? 0xF0C646u : 0xECB613u);
        EXPECT_FALSE(compact.findText("F 1 P 6")->bold);
        EXPECT_EQ(compact.findText("Row Name            ")->at, QPointF(66, 13));
        EXPECT_EQ(compact.texts.size(), 2u); // no category, layer B or right column

        // Category: the number and name at y 15, the category at (100,28) in size 11, three texts
        // in all, and the name coloured as in the expanded row.
        auto category = draw(p, Style::Category, selected, 4);
        EXPECT_EQ(category.findText("F 1 P 6")->at, QPointF(6, 15));
        EXPECT_FALSE(category.findText("F 1 P 6")->bold);
        EXPECT_EQ(category.findText("Row Name            ")->at, QPointF(66, 15));
        EXPECT_EQ(category.findText("Row Name            ")->colour.rgb() & 0xFFFFFF,
                  selected ? 0xFFFFFEu : 0xF4F4F4u);
        ASSERT_NE(category.findText("CAT3"), nullptr);
        EXPECT_EQ(category.findText("CAT3")->at, QPointF(100, 28));
        EXPECT_EQ(category.findText("CAT3")->pixelSize, 11);
        EXPECT_EQ(category.texts.size(), 3u);
    }
}

TEST(ProgramRows, BackgroundBandOrPictureAndBottomLine)
{
    CategoryNames names;
    struct Case
    {
        Style style;
        int height;
        QRgb band;
    };
    // The band colour depends on the style: blue for expanded and category, black for compact.
    for (const Case c : {Case{Style::Expanded, 48, 0x0078D7}, Case{Style::Compact, 20, 0x000000},
                         Case{Style::Category, 32, 0x0078D7}}) {
        SCOPED_TRACE(int(c.style));
        V2_program p = program(false, false);
        // A selected row first fills a band over the whole cell and draws no picture.
        auto selected = draw(p, c.style, true, 0);
        ASSERT_FALSE(selected.fills.empty());
        EXPECT_EQ(selected.fills.front().rect, QRectF(0, 0, 300, c.height));
        EXPECT_EQ(selected.fills.front().colour.rgb() & 0xFFFFFF, c.band);
        EXPECT_TRUE(selected.pictures.empty());

        // A plain row draws no fill; it draws one picture, taken from a 240-wide source of the
        // row's height and stretched over the full 300 width.
        auto plain = draw(p, c.style, false, 0);
        EXPECT_TRUE(plain.fills.empty());
        ASSERT_EQ(plain.pictures.size(), 1u);
        EXPECT_EQ(plain.pictures[0].target, QRectF(0, 0, 300, c.height));
        EXPECT_EQ(plain.pictures[0].source, QRectF(0, 0, 240, c.height));

        for (const auto *row : {&selected, &plain}) {
            ASSERT_FALSE(row->lines.empty());
            // Both kinds end with a grey line along the last pixel row, e.g. y 47 for a 48-high
            // row.
            EXPECT_EQ(row->lines.back().line, QLineF(0, c.height - 1, 300, c.height - 1));
            EXPECT_EQ(row->lines.back().colour.rgb() & 0xFFFFFF, 0x8F8F8Fu);
        }
    }
}

TEST(ProgramRows, ReadingTheCategoryClearsAnOutOfRangeByte)
{
    CategoryNames names;
    V2_program p = program(false, false);
    // Category byte 30 shows as "CAT0", and drawing writes 0 back into the program data.
    p.setByteAt(ProgramLayout::CategoryByte, 30);
    auto row = draw(p, Style::Category, false, 0);
    EXPECT_NE(row.findText("CAT0"), nullptr);
    EXPECT_EQ(p.byteAt(ProgramLayout::CategoryByte), 0);
}

TEST(ProgramRows, ListRowStyleFollowsTheRowHeight)
{
    CategoryNames names;
    struct Case
    {
        int height;
        bool hasLayerB;
        bool hasCategory;
    };
    // Height 48 draws layer B and the category, 20 neither, 32 and 40 only the category;
    // Drag_Program at 526 draws 40 expanded instead.
    for (const Case c : {Case{48, true, true}, Case{20, false, false}, Case{32, false, true}, Case{40, false, true}}) {
        SCOPED_TRACE(c.height);
        V2_program p = program(false, false);
        RecordingPaintDevice device(300, c.height);
        QPainter g(&device);
        ProgramRows::drawListRow(p, false, 0, 0, g, QRect(0, 0, 300, c.height), 24);
        g.end();
        EXPECT_EQ(device.record.findText("Other Layer         ") != nullptr, c.hasLayerB);
        EXPECT_EQ(device.record.findText("CAT3") != nullptr, c.hasCategory);
    }
}

TEST(ProgramRows, DragPictureStyleByHeightWithoutNumber)
{
    CategoryNames names;
    V2_program p = program(true, false);
    // 20 compact, 32 category, any other height expanded with margin 0.
    for (int height : {20, 32, 48, 40}) {
        SCOPED_TRACE(height);
        // Bank and number -1 draw no number. The picture is 260 by height, 32-bit, with the grey
        // bottom line at its last row.
        const QImage picture = ProgramRows::Drag_Program(p, -1, -1, 260, height);
        EXPECT_EQ(picture.size(), QSize(260, height));
        EXPECT_EQ(picture.depth(), 32);
        EXPECT_EQ(picture.pixel(130, height - 1) & 0xFFFFFF, 0x8F8F8Fu);

        // Drawing the chosen routine onto a transparent premultiplied image must give exactly
        // Drag_Program's picture.
        QImage reference(260, height, QImage::Format_ARGB32_Premultiplied);
        reference.fill(Qt::transparent);
        QPainter g(&reference);
        if (height == 20)
            ProgramRows::ROW_DRAW_nn(p, false, -1, -1, g, reference.rect());
        else if (height == 32)
            ProgramRows::ROW_DRAW_ncat(p, false, -1, -1, g, reference.rect());
        else
            ProgramRows::ROW_DRAW_exp(p, false, -1, -1, g, reference.rect(), 0);
        g.end();
        EXPECT_EQ(picture, reference);

        // With margin 0 the BPM text of an expanded row sits 30 pixels from the right edge.
        if (height == 48 || height == 40) {
            RecordingPaintDevice device(260, height);
            QPainter r(&device);
            ProgramRows::ROW_DRAW_exp(p, false, -1, -1, r, QRect(0, 0, 260, height), 0);
            r.end();
            // 230 = 260 - 30, just as 270 = 300 - 30 in the margin 0 test at 420.
            EXPECT_EQ(device.record.findText("120")->at.x(), 230);
        }
    }
}
