// Texts drawn from glyphs shaped once look exactly as QPainter::drawText draws them.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "controls/ShapedText.h"
#include "controls/SkinFonts.h"

namespace {

// A picture with something under the text, as the records' texture is.
QImage ground()
{
    // Builds a 160 by 40 picture whose colour changes with x and y, so any difference between the
    // two ways of drawing, antialiased edges blended over the ground included, shows in the
    // comparison.
    QImage image(160, 40, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 11) & 0xFF, ((x + y) * 5) & 0xFF));
    return image;
}

} // namespace

TEST(ShapedText, LooksAsDrawnText)
{
    struct Case
    {
        const char *family;
        int size;
        bool bold;
    };
    // The fonts mix sizes, a bold weight and a second family, so the shaping is checked against
    // more than one set of glyph metrics.
    const Case fonts[] = {{"System", 10, false}, {"System", 11, false}, {"System", 12, true}, {"Courier", 10, false}};
    // The texts cover repeated, leading and trailing spaces, non-ASCII letters, a single glyph and
    // the empty string, which must leave both images unchanged.
    const QStringList texts = {QStringLiteral("CUTOFF"), QStringLiteral("A  |  B"), QStringLiteral("Half"),
                               QStringLiteral("-63"), QStringLiteral("Saw+Tri 1/16 T"), QStringLiteral("Wave Ä ß é"),
                               QStringLiteral("  leading and trailing  "), QStringLiteral("W"), QString()};
    // Fractional places such as 7.5 and 40.25 check that the shaped glyphs land where drawText
    // puts them, not at the nearest whole pixel.
    const QPointF places[] = {{0, 20}, {12, 31}, {7.5, 18}, {40.25, 25.5}};
    for (const Case &f : fonts) {
        const QFont font = SkinFonts::Font(QLatin1String(f.family), f.size, f.bold);
        ShapedText shaped(font);
        // Each text twice: once shaped, once from the store.
        for (int round = 0; round < 2; ++round) {
            for (const QString &text : texts) {
                for (const QPointF &at : places) {
                    SCOPED_TRACE(std::string(f.family) + " " + std::to_string(f.size) + " \"" + text.toStdString()
                                 + "\" at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
                    // Both images start as the same ground, so the comparison sees only what each
                    // way of drawing added.
                    QImage expected = ground();
                    QImage got = expected;
                    {
                        QPainter p(&expected);
                        p.setRenderHint(QPainter::TextAntialiasing);
                        p.setPen(QColor(0xFF, 0xB0, 0xB0));
                        // Only the expected painter is given the font; shaped.draw must use the
                        // font passed to its constructor.
                        p.setFont(font);
                        p.drawText(at, text);
                    }
                    {
                        QPainter p(&got);
                        p.setRenderHint(QPainter::TextAntialiasing);
                        p.setPen(QColor(0xFF, 0xB0, 0xB0));
                        shaped.draw(p, at, text);
                    }
                    // QImage equality compares every pixel, so a single differing pixel fails the
                    // case.
                    EXPECT_EQ(got, expected);
                }
            }
        }
    }
}

// Under a painter moved to another place the glyphs move with it, as drawn text does.
TEST(ShapedText, FollowsAMovedPainter)
{
    const QFont font = SkinFonts::Font(QStringLiteral("System"), 10);
    ShapedText shaped(font);
    QImage expected = ground();
    QImage got = expected;
    // Both images go through the same loop, so they get the same translation and pen and only the
    // drawing call differs.
    for (QImage *image : {&expected, &got}) {
        QPainter p(image);
        // After this translation the text's point (3, 15) falls at (36, 19) on the image.
        p.translate(33, 4);
        p.setPen(Qt::white);
        if (image == &expected) {
            p.setFont(font);
            p.drawText(QPointF(3, 15), QStringLiteral("RESONANCE"));
        } else {
            shaped.draw(p, QPointF(3, 15), QStringLiteral("RESONANCE"));
        }
    }
    EXPECT_EQ(got, expected);
}

// Past the most texts it keeps, the store starts afresh and still draws every text right.
TEST(ShapedText, ManyDifferentTextsStillLookRight)
{
    const QFont font = SkinFonts::Font(QStringLiteral("System"), 10);
    ShapedText shaped(font);
    QImage scratch = ground();
    {
        QPainter p(&scratch);
        // Draws MostTexts + 1 different numbers, from "0" up to MostTexts, one more text than the
        // store keeps.
        for (qsizetype n = 0; n <= ShapedText::MostTexts; ++n)
            shaped.draw(p, QPointF(0, 20), QString::number(n));
    }
    // "0" was shaped before the store filled, and "NEW" never was; each must still match drawText
    // at a new x of 5.
    for (const QString &text : {QStringLiteral("0"), QStringLiteral("8192"), QStringLiteral("NEW")}) {
        QImage expected = ground();
        QImage got = expected;
        {
            QPainter p(&expected);
            p.setFont(font);
            // Neither painter sets a pen, so both draw with the default one.
            p.drawText(QPointF(5, 20), text);
        }
        {
            QPainter p(&got);
            shaped.draw(p, QPointF(5, 20), text);
        }
        EXPECT_EQ(got, expected) << text.toStdString();
    }
}
