// Pictures of the intro and About views over an editor-like window, for looking at them.
#include <QPainter>
#include <QSettings>
#include <gtest/gtest.h>

#include "../app/Screenshots.h"
#include "IntroFixture.h"
#include "controls/Back_Module.h"
#include "controls/KnobFilm.h"
#include "controls/SkinFonts.h"

namespace {

// Group frames with knobs on the panel texture, as the editor window shows them.
class EditorLook : public QWidget
{
public:
    // Both calls run before this view can paint, and paintEvent draws only images taken from
    // Back_Module::Shared() and Additions_Module.
    explicit EditorLook(QWidget *parent) : QWidget(parent)
    {
        Back_Module::SetEditBack();
        Additions_Module::MakeKnobFilm();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The texture is tiled in 100 by 100 cells, and the source rectangle wraps with x % 1000
        // and y % 700, so the cell at x = 1000 repeats source column 0.
        for (int x = 0; x < width(); x += 100)
            for (int y = 0; y < height(); y += 100)
                p.drawImage(QPoint(x, y), Back_Module::Shared().ParGBack, QRect(x % 1000, y % 700, 100, 100));
        p.drawImage(QPoint(20, 12), Back_Module::Shared().v2logo);
        const char *groups[] = {"OSCILLATOR 1", "OSCILLATOR 2", "FILTER", "AMPLIFIER", "LFO 1", "ENVELOPE"};
        for (int g = 0; g < 6; ++g) {
            // The six groups sit in two columns 500 apart and three rows 190 apart. For example, g
            // = 3 gives gx = 520 and gy = 280, each group 460 wide.
            const int gx = 20 + (g % 2) * 500, gy = 90 + (g / 2) * 190, fw = 460;
            // The middle strip is laid in pieces of up to 200 pixels: at x = 0, 200 and 400, the
            // last one cut to 60. The left and right caps drawn next cover its ends, the right one
            // at gx + 440.
            for (int x = 0; x < fw; x += 200)
                p.drawImage(QPoint(gx + x, gy), Back_Module::Shared().Img_Group_M, QRect(0, 0, std::min(200, fw - x), 166));
            p.drawImage(QPoint(gx, gy), Back_Module::Shared().Img_Group_L);
            p.drawImage(QPoint(gx + fw - 20, gy), Back_Module::Shared().Img_Group_R);
            p.setFont(SkinFonts::Font(QStringLiteral("System"), 12, true));
            p.setPen(QColor(0xF0, 0xF0, 0xF0));
            p.drawText(gx + 24, gy + 14, QLatin1String(groups[g]));
            // Six knobs sit 72 apart, each showing a film frame picked by (g * 13 + k * 11) % 61.
            // For example, g = 1 and k = 2 give frame 35, so the groups do not all show the same
            // settings.
            for (int k = 0; k < 6; ++k)
                p.drawImage(QPoint(gx + 20 + 72 * k, gy + 40), Additions_Module::KnobFilmImage(),
                            QRect(Additions_Module::KnobFrameX((g * 13 + k * 11) % 61), 0, 56, 56));
        }
    }
};

} // namespace

TEST(IntroScreenshots, IntroAndAboutViews)
{
    // The window's size matches the geometry given to the look below, so the texture fills it
    // exactly.
    IntroFixture f(1000, 680);
    auto *look = new EditorLook(f.host.get());
    look->setGeometry(0, 0, 1000, 680);
    // Lowered beneath the intro panel, which was made first, so the panel paints over the editor
    // picture.
    look->lower();
    look->show();

    Splach_Support::ShowSplash();
    // The panel's timers run only on the fixture's hand-driven clock, so the picture is taken at a
    // fixed point of the animation.
    f.clock.advance(30 * IntroCon::IntroCreditPeriod); // some way into the credits
    EXPECT_TRUE(saveScreenshot(*f.host, QStringLiteral("intro_view")));

    Splach_Support::ShowAbout();
    f.clock.advance(6 * IntroCon::AboutCreditPeriod);
    EXPECT_TRUE(saveScreenshot(*f.host, QStringLiteral("about_view")));

    // The same with a web page set (a reserved example address).
    QSettings(Splach_Support::ProductPageSettingsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("About/ProductPage"), QStringLiteral("https://corvanel.example/support"));
    // The About view is shown again after the setting is written, and the clock runs the same six
    // periods, so the two About pictures differ only in the link.
    Splach_Support::ShowAbout();
    f.clock.advance(6 * IntroCon::AboutCreditPeriod);
    EXPECT_TRUE(saveScreenshot(*f.host, QStringLiteral("about_view_with_link")));
}
