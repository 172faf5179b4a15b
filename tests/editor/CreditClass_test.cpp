// The credits box: which lines it holds and where each line stands as the list scrolls.
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"
#include "editor/CreditClass.h"

namespace {

constexpr int BoxW = 130;
constexpr int BoxH = 61;
constexpr int SplashX = 460; // the box's place inside the splash picture
constexpr int SplashY = 70;

// A box on its own, standing where the panel puts it when the picture's corner is at (0, 0).
struct CreditBox {
    CreditClass box;
    CreditBox()
    {
        box.setGeometry(SplashX, SplashY, BoxW, BoxH);
        box.InitCredit(SplashX, SplashY);
    }
};

QImage Background()
{
    return Back_Module::Picture(QStringLiteral("Ver2_Splash_Screen.bmp")).copy(SplashX, SplashY, BoxW, BoxH)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The rows of the box picture that differ from the plain background.
std::vector<bool> TextRows(const QImage &pic)
{
    const QImage bg = Background();
    const QImage img = pic.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<bool> rows(size_t(BoxH), false);
    for (int y = 0; y < BoxH; ++y)
        for (int x = 0; x < BoxW; ++x)
            if (img.pixel(x, y) != bg.pixel(x, y))
                rows[size_t(y)] = true;
    return rows;
}

} // namespace

TEST(CreditClass, HoldsTheThanksHeadingThenTenLinesBetweenBlankLines)
{
    const QStringList lines = CreditClass::GetCredits();
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[0], QStringLiteral("Special thanks to:"));
    // Each part the program is built with, then its licence; no names of people.
    const QStringList parts{QStringLiteral("Qt 6"), QStringLiteral("RtMidi"), QStringLiteral("JACK"),
                            QStringLiteral("ALSA library"), QStringLiteral("Liberation fonts")};
    const QStringList licences{QStringLiteral("  LGPLv3"), QStringLiteral("  MIT-style licence"), QStringLiteral("  LGPL"),
                               QStringLiteral("  LGPL"), QStringLiteral("  SIL OFL 1.1")};
    for (int k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(lines[2 + 2 * k], parts[k]);
        EXPECT_EQ(lines[3 + 2 * k], licences[k]);
    }
    EXPECT_TRUE(lines[1].isEmpty());
    for (int i = 2; i <= 11; ++i)
        EXPECT_FALSE(lines[i].trimmed().isEmpty()) << "line " << i;
    EXPECT_TRUE(lines[12].isEmpty());
    EXPECT_TRUE(lines[13].isEmpty());
    CreditClass box;
    EXPECT_EQ(box.NSS, lines);

    // Every line fits the box's dark window (which ends 4 pixels before the box) from the left
    // margin, in the box's italic font.
    QFont font = SkinFonts::Font(QStringLiteral("System"), 13);
    font.setItalic(true);
    const QFontMetrics fm(font);
    for (const QString &line : lines)
        EXPECT_LE(fm.horizontalAdvance(line), BoxW - 4 - CreditClass::TextLeft) << line.toStdString();
}

TEST(CreditClass, LineBaselinesFollowTheScrollOffset)
{
    struct Case {
        int line, cr, baseline;
    };
    const Case cases[] = {
        {0, 0, 25},   {1, 0, 41},   {2, 0, 57},    // heading and first name show at the start
        {0, 3, 22},   {2, 3, 54},                   // one tick moves every line up by 3
        {11, 0, 201}, {11, 201, 0},                 // the last name reaches the top edge at CR 201
        {13, 0, 233}, {0, 300, -275},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CreditClass::LineBaseline(c.line, c.cr), c.baseline) << "line " << c.line << " CR " << c.cr;
}

TEST(CreditClass, EachTickDrawsTheLinesAtTheirBaselinesThenAdvancesByThree)
{
    CreditBox f;
    const std::vector<bool> none(size_t(BoxH), false);
    EXPECT_EQ(f.box.CRPIC.size(), QSize(BoxW, BoxH));
    EXPECT_EQ(TextRows(f.box.CRPIC), none) << "InitCredit draws the background only";

    for (int tick = 1; tick <= 75; ++tick) {
        const int drawnAt = f.box.CR;
        f.box.FireImg();
        ASSERT_EQ(f.box.CR, drawnAt + CreditClass::ScrollStep);

        // Rows a line may touch: from its cap height above the baseline to its descent below.
        std::vector<bool> allowed(size_t(BoxH), false);
        std::vector<int> mustShow;
        for (int i = 0; i < f.box.NSS.size(); ++i) {
            if (f.box.NSS[i].isEmpty())
                continue;
            const int base = CreditClass::LineBaseline(i, drawnAt);
            for (int y = base - 14; y <= base + 4; ++y)
                if (y >= 0 && y < BoxH)
                    allowed[size_t(y)] = true;
            if (base - 6 >= 0 && base < BoxH)
                mustShow.push_back(base - 4);
        }
        const std::vector<bool> rows = TextRows(f.box.CRPIC);
        for (int y = 0; y < BoxH; ++y)
            EXPECT_FALSE(rows[size_t(y)] && !allowed[size_t(y)]) << "tick " << tick << " row " << y;
        for (int y : mustShow)
            EXPECT_TRUE(rows[size_t(y)]) << "tick " << tick << " row " << y;
    }
    // Long after the last name has left, only the background remains, and the offset goes on.
    EXPECT_EQ(TextRows(f.box.CRPIC), none);
    EXPECT_EQ(f.box.CR, 75 * 3);
}

TEST(CreditClass, BackgroundIsThePlainSplashUnderTheBox)
{
    CreditBox f;
    EXPECT_EQ(f.box.CRPIC.convertToFormat(QImage::Format_ARGB32_Premultiplied), Background());

    // A box at another place of the picture takes the background found there.
    CreditClass other;
    other.setGeometry(0, 0, 40, 20);
    other.InitCredit(100, 100);
    EXPECT_EQ(other.CRPIC.size(), QSize(40, 20));
    EXPECT_EQ(other.CRPIC.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              Back_Module::Picture(QStringLiteral("Ver2_Splash_Screen.bmp")).copy(100, 100, 40, 20)
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied));
}
