// Writes a gallery of every button style, released and pressed (and on, where
// the style shows it), with the arrow buttons and panel elements, to
// screenshots/button-gallery.png under the test build folder. Each button is checked to draw
// something, and each of its states to look different from the released one.
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

#include "controls/ArrowButton.h"
#include "controls/Back_Module.h"
#include "controls/QlbBut.h"
#include "controls/SimpleControlClass.h"
#include "controls/SkinArt.h"
#include "controls/SkinFonts.h"

namespace {

constexpr int kLabelW = 150;
constexpr int kColW = 130;
constexpr int kRowH = 34;

void Label(QPainter &p, int x, int baseline, const QString &text, QColor colour = QColor(QRgb(0xD0D0D0)))
{
    p.setFont(SkinFonts::Font(QStringLiteral("System"), 11));
    p.setPen(colour);
    p.drawText(QPoint(x, baseline), text);
}

// The button alone, in its present state, on a transparent ground.
QImage Shot(QlbBut &but)
{
    QImage image(but.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    but.PaintMe(p);
    return image;
}

// True when the picture has at least two different pixels.
bool DrawsSomething(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

void Place(QPainter &p, QlbBut &but, int x, int y)
{
    p.drawImage(x, y, Shot(but));
}

// What a row expects of its button: whether it shows being pressed (styles 9 and 77 do not),
// and whether it draws anything (style 77 paints in its own two colours, both black until
// its owner sets them).
struct Shows
{
    bool down = true;
    bool anything = true;
};

// One row: the button released, pressed, and (where shown) on and on+pressed. Each state it
// shows must look different from the released button.
void Row(QPainter &p, int y, const QString &title, QlbBut &but, bool showsOn, Shows shows = {})
{
    SCOPED_TRACE(title.toStdString());
    Label(p, 10, y + 13, title);
    const int top = y + (18 - but.height()) / 2 + 2;
    but.Down = false;
    but.Value = false;
    const QImage released = Shot(but);
    EXPECT_EQ(DrawsSomething(released), shows.anything) << "draws something";
    Place(p, but, kLabelW, top);
    but.Down = true;
    if (shows.down)
        EXPECT_NE(Shot(but), released) << "pressed looks released";
    else
        EXPECT_EQ(Shot(but), released) << "pressed is shown, though this style does not show it";
    Place(p, but, kLabelW + kColW, top);
    if (showsOn) {
        but.Down = false;
        but.Value = true;
        EXPECT_NE(Shot(but), released) << "on looks off";
        Place(p, but, kLabelW + 2 * kColW, top);
        but.Down = true;
        EXPECT_NE(Shot(but), released) << "on and pressed looks released";
        Place(p, but, kLabelW + 3 * kColW, top);
    }
    but.Down = false;
    but.Value = false;
}

} // namespace

TEST(ButtonGalleryTest, WritesEveryStyleReleasedAndPressed)
{
    Back_Module::SetEditBack();
    const int W = kLabelW + 4 * kColW + 10;
    const int H = 30 + 8 * kRowH + 170;
    QImage sheet(W, H, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&sheet);
    SkinArt::FillTexture(p, QRectF(0, 0, W, H));
    p.setRenderHint(QPainter::TextAntialiasing, true);

    Label(p, kLabelW, 18, QStringLiteral("released"));
    Label(p, kLabelW + kColW, 18, QStringLiteral("pressed"));
    Label(p, kLabelW + 2 * kColW, 18, QStringLiteral("on"));
    Label(p, kLabelW + 3 * kColW, 18, QStringLiteral("on, pressed"));
    int y = 30;

    QlbBut bevel;
    bevel.resize(100, 18);
    bevel.SetMe(QStringLiteral("BEVEL"), QlbBut::NoCommand, 0);
    bevel.BackColor = QColor(QRgb(0x4A4752));
    bevel.BackColorDn = QColor(QRgb(0x2A2830));
    bevel.BackColorOn = QColor(QRgb(0x2D8CBA));
    bevel.ForeColor = QColor(QRgb(0xE0E0E0));
    bevel.ForeColorOn = QColor(QRgb(0xFFFFFF));
    bevel.UpFrame = QColor(QRgb(0x8C8A96));
    bevel.DnFrame = QColor(QRgb(0x141414));
    bevel.Justific = 1;
    bevel.FontSize = 11;
    bevel.topOffset = 2;
    Row(p, y, QStringLiteral("0 (bevelled)"), bevel, true);
    y += kRowH;

    QlbBut picture;
    picture.resize(31, 17);
    picture.SetMe(QString(), QlbBut::NoCommand, 9);
    picture.BackG = Back_Module::Picture(QStringLiteral("littlbut.png"));
    Row(p, y, QStringLiteral("9 (picture)"), picture, false, {.down = false});
    y += kRowH;

    QlbBut track;
    track.resize(30, 18);
    track.SetMe(QStringLiteral("1"), QlbBut::NoCommand, 77);
    Label(p, 10, y + 13, QStringLiteral("77 (track)"));
    track.SetValue(false, QColor(QRgb(0x000000)), QColor(QRgb(0xC0C0C0)));
    const QImage trackOff = Shot(track);
    EXPECT_TRUE(DrawsSomething(trackOff)) << "the track button draws nothing";
    Place(p, track, kLabelW, y + 2);
    track.Down = true;
    Place(p, track, kLabelW + kColW, y + 2);
    track.Down = false;
    track.SetValue(true, QColor(QRgb(0x808080)), QColor(QRgb(0xFFFFFF)));
    EXPECT_NE(Shot(track), trackOff) << "the track button looks the same on and off";
    Place(p, track, kLabelW + 2 * kColW, y + 2);
    track.Down = true;
    Place(p, track, kLabelW + 3 * kColW, y + 2);
    y += kRowH;

    QlbBut fresh;
    fresh.resize(30, 18);
    fresh.SetMe(QStringLiteral("2"), QlbBut::NoCommand, 77);
    Row(p, y, QStringLiteral("77 after SetMe"), fresh, false, {.down = false, .anything = false});
    y += kRowH;

    QlbBut view;
    view.resize(80, 15);
    view.SetMe(QStringLiteral("VOICE"), 1000, 201);
    Row(p, y, QStringLiteral("201 (view)"), view, false);
    y += kRowH;

    QlbBut push;
    push.resize(90, 18);
    push.SetMe(QStringLiteral("LIBRARIAN"), QlbBut::NoCommand, 202);
    Row(p, y, QStringLiteral("202 (push)"), push, false);
    y += kRowH;

    QlbBut dark;
    dark.resize(100, 18);
    dark.SetMe(QStringLiteral("FUNCTIONS"), QlbBut::NoCommand, 203);
    Row(p, y, QStringLiteral("203 (dark)"), dark, false);
    y += kRowH;

    QlbBut wide;
    wide.resize(124, 18);
    wide.SetMe(QStringLiteral("Reset All"), QlbBut::NoCommand, 203);
    Row(p, y, QStringLiteral("203 (wide)"), wide, false);
    y += kRowH;

    // Arrow buttons, released and pressed.
    Label(p, 10, y + 13, QStringLiteral("arrow buttons"));
    int x = kLabelW;
    for (int facing : {1, 0}) {
        QImage released;
        for (bool down : {false, true}) {
            ArrowButton a;
            a.resize(34, 141);
            a.Facing = facing;
            a.Arbdowm = down;
            QImage shot(a.size(), QImage::Format_ARGB32_Premultiplied);
            shot.fill(Qt::transparent);
            {
                QPainter ap(&shot);
                a.PaintMe(ap);
            }
            EXPECT_TRUE(DrawsSomething(shot)) << "arrow " << facing << (down ? " pressed" : " released");
            if (down) {
                EXPECT_NE(shot, released) << "arrow " << facing << " pressed looks released";
            }
            released = shot;
            p.drawImage(x, y + 4, shot);
            x += 48;
        }
    }
    // Panel elements: "Edit Layer B" unlit and lit, the sequencer switch.
    const int ex = x + 20;
    SimpleControlClass edit(ex, y + 10, 110, 20, 1, 0, QStringLiteral("Edit Layer B"), 0, 1, 4190, true);
    edit.setValue(p, 0, false);
    SimpleControlClass editOn(ex, y + 40, 110, 20, 1, 0, QStringLiteral("Edit Layer B"), 0, 1, 4190, true);
    editOn.setValue(p, 1, false);
    SimpleControlClass seq(ex, y + 70, 28, 20, 1, 0, QString(), 0, 1, 5000, true);
    seq.setValue(p, 0, false);
    SimpleControlClass seqOn(ex + 40, y + 70, 28, 20, 1, 0, QString(), 0, 1, 5000, true);
    seqOn.setValue(p, 1, false);
    Label(p, ex, y + 110, QStringLiteral("panel elements"));
    p.end();

    const QString dir = QStringLiteral(CORVANEL_TEST_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(sheet.save(dir + QStringLiteral("/button-gallery.png"), "PNG"));
}
