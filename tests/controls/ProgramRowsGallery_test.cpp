// The three program row styles, plain and selected, and the library's drag picture, saved as
// one picture.
#include <QPainter>
#include <QWidget>

#include <array>
#include <utility>
#include <gtest/gtest.h>

#include "app/Screenshots.h"
#include "controls/ProgramRows.h"
#include "library/NewLibrary_Module.h"
#include "core/model/V2_program.h"

namespace {

// Builds an initialized program with both names and the category set, then writes the remaining
// arguments into bytes at fixed offsets, the two flags as 1 or 0.
V2_program sample(const char *name, const char *layerB, int category, int tempo, int effect, bool arp, bool unison)
{
    V2_program p;
    p.INITIALIZE();
    p.SetNameA(name);
    p.SetNameB(layerB);
    p.SetCat(category);
    p.setByteAt(130, tempo);
    p.setByteAt(115, effect);
    p.setByteAt(136, arp ? 1 : 0);
    p.setByteAt(123, unison ? 1 : 0);
    return p;
}

class RowGallery : public QWidget
{
public:
    RowGallery()
    {
        programs = {sample("Analog Brass", "Brass Layer", 3, 120, 4, true, false),
                    sample("Soft Strings", "Air", 12, 96, 10, false, true),
                    sample("Acid Bass", "Sub", 1, 138, 12, true, true)};
        // The width 2 * 320 + 30 = 670 holds two columns with 10-pixel gaps at each side and
        // between. The height 480 covers 10 + three titles of 16 + three rows each of 48, 20 and
        // 32 (300) + three gaps of 8 + 16 for the drag title + 48 = 446.
        setFixedSize(2 * ColumnWidth + 30, 480);
    }

protected:
    static constexpr int ColumnWidth = 320;

    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        g.fillRect(rect(), QColor(0x202124));
        int y = 10;
        struct Style
        {
            int height;
            const char *title;
        };
        for (const Style s : {Style{48, "expanded"}, Style{20, "compact"}, Style{32, "category"}}) {
            g.setPen(Qt::white);
            g.drawText(10, y + 10, QString::fromLatin1(s.title));
            y += 16;
            for (int row = 0; row < 3; ++row) {
                // Left column as the bank lists draw (margin 24), right column selected.
                for (int column = 0; column < 2; ++column) {
                    // Only the middle row of the right column is selected, so each style shows a
                    // plain and a selected row side by side.
                    const bool selected = column == 1 && row == 1;
                    const QRect cell(10 + column * (ColumnWidth + 10), y, ColumnWidth, s.height);
                    ProgramRows::drawListRow(programs[size_t(row)], selected, 0, row + 4, g, cell, 24);
                }
                y += s.height;
            }
            y += 8;
        }
        g.setPen(Qt::white);
        g.drawText(10, y + 10, QStringLiteral("drag picture (library, no slot)"));
        y += 16;
        // Both drag pictures pass -1 for the two slot arguments and are drawn at their own
        // requested sizes.
        g.drawImage(10, y, ProgramRows::Drag_Program(programs[0], -1, -1, 260, 48));
        g.drawImage(290, y, ProgramRows::Drag_Program(programs[1], -1, -1, 200, 20));
    }

private:
    std::array<V2_program, 3> programs;
};

} // namespace

TEST(ProgramRowsGalleryTest, SavesAPicture)
{
    // The category provider is static: it is set here so the rows can name category 3, and it is
    // cleared at the end of the test.
    V2_program::setCategoryNameProvider([](qint64 c) { return NewLibrary_Module::Default_Category(c); });
    // Each row style draws the program, and a selected row looks different from a plain one.
    V2_program program = sample("Analog Brass", "Brass Layer", 3, 120, 4, true, false);
    // Per style: the row height and the band of a selected row.
    const std::pair<int, QRgb> styles[] = {{48, 0x0078D7}, {20, 0x000000}, {32, 0x0078D7}};
    for (const auto &style : styles) {
        const int height = style.first;
        // The compact style's selected band is black, while the other two styles use the same
        // blue.
        const QRgb band = style.second;
        auto row = [&](bool selected) {
            QImage image(320, height, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(0x202124));
            QPainter g(&image);
            ProgramRows::drawListRow(program, selected, 0, 4, g, image.rect(), 24);
            return image;
        };
        const QImage plain = row(false);
        const QImage blank = [&] {
            QImage image(plain.size(), plain.format());
            image.fill(QColor(0x202124));
            return image;
        }();
        EXPECT_NE(plain, blank) << "a row of height " << height << " draws nothing";
        const QImage selected = row(true);
        EXPECT_NE(selected, plain) << "a selected row of height " << height << " looks plain";
        // Left of the texts a selected row shows its band; a grey line runs along every row's foot.
        EXPECT_EQ(selected.pixel(2, 2), qRgb(qRed(band), qGreen(band), qBlue(band))) << height;
        EXPECT_EQ(plain.pixel(160, height - 1), qRgb(0x8F, 0x8F, 0x8F)) << height;
        EXPECT_EQ(selected.pixel(160, height - 1), qRgb(0x8F, 0x8F, 0x8F)) << height;
    }
    // The drag picture takes the requested 260 by 48 size, and its corner and centre must differ.
    const QImage drag = ProgramRows::Drag_Program(program, -1, -1, 260, 48);
    EXPECT_EQ(drag.size(), QSize(260, 48));
    EXPECT_NE(drag.pixel(0, 0), drag.pixel(130, 24)) << "the drag picture is one colour";

    RowGallery gallery;
    gallery.show();
    // saveScreenshot must report that the shown gallery was saved.
    EXPECT_TRUE(saveScreenshot(gallery, QStringLiteral("program-rows")));
    V2_program::setCategoryNameProvider(nullptr);
}
