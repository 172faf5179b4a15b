/*
 * Paints and drives a self-drawn button. SetMe fixes the caption, command code and style, and
 * presets colours for styles 77 and 201-203. PaintMe draws the current style's face from those
 * fields; styles 201-203 build it from left and right edge pictures. A press marks the button Down
 * and arms tracking_, and the matching release inside the button calls Clicked, which emits
 * Changed or CommandMessage. A button with pop-up entries instead opens a menu at the press and
 * reports the choice through PopMenu.
 */
#include "controls/QlbBut.h"

#include "core/app/MenuTree.h"
#include "controls/Back_Module.h"
#include "controls/MenuTreePopup.h"
#include "controls/PictureKit.h"
#include "controls/SkinFonts.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Floors rather than truncates, so a release at x = -0.5, just left of the button, becomes -1 and
// not 0, and the release bounds test treats it as outside.
QPoint IntPos(const QMouseEvent *event)
{
    const QPointF p = event->position();
    return {int(std::floor(p.x())), int(std::floor(p.y()))};
}

} // namespace

QlbBut::QlbBut(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void QlbBut::SetMe(const QString &caption, int commandFlag, int style)
{
    Caption = caption;
    CommandFlag = commandFlag;
    Style = style;
    // Every preset style shares the same back, pressed-back and frame colours; only the caption
    // colour differs between them.
    const auto skinColours = [this](QColor fore) {
        BackColor = QColor(QRgb(0x352E43));
        BackColorDn = QColor(QRgb(0x202020));
        ForeColor = fore;
        UpFrame = QColor(QRgb(0x2D8CBA));
        DnFrame = QColor(QRgb(0x000000));
    };
    // Style 77 sets Justific and FontSize directly and keeps the old offsets; 201-203 also set
    // left offset 0 and top offset 1, and 203 is resized to 17 pixels high. Any other style keeps
    // the colours it had.
    switch (style) {
    case 77:
        skinColours(QColor(QRgb(0x000000)));
        Justific = 1;
        FontSize = 11;
        break;
    case 201:
        SetJustific(1, 11, 0, 1);
        skinColours(QColor(QRgb(0x000000)));
        ForeColorOn = QColor(QRgb(0x000000));
        break;
    case 202:
        SetJustific(1, 11, 0, 1);
        skinColours(QColor(QRgb(0x000000)));
        break;
    case 203:
        SetJustific(1, 11, 0, 1);
        skinColours(QColor(QRgb(0xFFFFFF)));
        resize(width(), 17);
        break;
    default:
        break;
    }
}

void QlbBut::SetJustific(int justific, int fontSize, int left, int top)
{
    Justific = justific;
    FontSize = fontSize;
    leftOffset = left;
    topOffset = top;
}

void QlbBut::SetCaption(const QString &text)
{
    Caption = text;
    reDraw(false);
}

void QlbBut::SetValue(bool value, QColor onBack, QColor onFore)
{
    BackColorOn = onBack;
    ForeColorOn = onFore;
    Value = value;
    reDraw(false);
}

void QlbBut::setBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
}

void QlbBut::AddMenuItem(const QString &text, bool ticked, bool)
{
    Menu_Item.append(text);
    Menu_Check.push_back(ticked);
    ++MenuItemsCount;
}

void QlbBut::Clicked()
{
    // Code 9999 goes out through Changed without the index; every other code goes out with the
    // button's Index.
    if (CommandFlag == NoCommand)
        emit Changed();
    else
        emit CommandMessage(Index, CommandFlag);
}

void QlbBut::reDraw(bool)
{
    update();
}

void QlbBut::PaintMe(QPainter &g)
{
    const int W = width();
    const int H = height();
    // save and restore keep the clip, font and hints set here from leaking into a caller's painter
    // when PaintMe is called from outside paintEvent.
    g.save();
    g.setClipRect(QRect(0, 0, W, H));
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.setRenderHint(QPainter::Antialiasing, false);
    QFont font = SkinFonts::Font(QStringLiteral("System"), FontSize);
    g.setFont(font);
    // Truncated toward zero, so a caption wider than the button starts left of 0.
    const int x0 = Justific != 0 ? int((W - QFontMetrics(font).horizontalAdvance(Caption)) / 2.0) : 0;

    // Example of x0: W = 60 with a 40-pixel caption gives 10, and a 70-pixel caption gives (60 -
    // 70) / 2 = -5. Style 0 adds leftOffset to it; style 77 and the skinned styles do not.
    switch (Style) {
    case 0:
        g.setPen(Qt::NoPen);
        // The raised face takes the on colours while Value is set; the pressed face ignores Value
        // and uses BackColorDn and ForeColor.
        if (!Down) {
            g.setBrush(Value ? BackColorOn : BackColor);
            g.drawRoundedRect(QRectF(1, 1, W - 2, H - 2), 0.5, 0.5);
            g.setPen(Value ? ForeColorOn : ForeColor);
            g.drawText(QPoint(x0 + leftOffset, topOffset + FontSize), Caption);
            // Light edge top and left, dark edge bottom and right; corners left out.
            g.fillRect(QRect(1, 0, W - 2, 1), UpFrame);
            g.fillRect(QRect(0, 1, 1, H - 2), UpFrame);
            g.fillRect(QRect(1, H - 1, W - 2, 1), DnFrame);
            g.fillRect(QRect(W - 1, 1, 1, H - 2), DnFrame);
        } else {
            // The pressed face swaps the two frame colours and moves the caption one pixel right
            // and one pixel up.
            g.setRenderHint(QPainter::Antialiasing, true);
            g.setBrush(BackColorDn);
            g.drawRoundedRect(QRectF(0, 0, W, H), 2, 2);
            g.setRenderHint(QPainter::Antialiasing, false);
            g.fillRect(QRect(1, 0, W - 2, 1), DnFrame);
            g.fillRect(QRect(0, 1, 1, H - 2), DnFrame);
            g.fillRect(QRect(1, H - 1, W - 2, 1), UpFrame);
            g.fillRect(QRect(W - 1, 1, 1, H - 2), UpFrame);
            g.setPen(ForeColor);
            g.drawText(QPoint(x0 + leftOffset + 1, topOffset + FontSize - 1), Caption);
        }
        break;
    case 9:
        // Style 9 draws only two outlines and its picture BackG at (2, 2); it shows no caption.
        g.setBrush(Qt::NoBrush);
        g.setPen(QColor(QRgb(0x000000)));
        g.drawRoundedRect(QRect(0, 0, W - 1, H - 1), 1, 1);
        g.setPen(QColor(QRgb(0xC0C0C0)));
        g.drawRoundedRect(QRect(1, 1, W - 3, H - 3), 1, 1);
        if (!BackG.isNull())
            g.drawImage(QPoint(2, 2), BackG);
        break;
    case 77:
        // Style 77 fills with BackColorOn whatever Value is. Value only makes the caption bold,
        // and the frame is drawn in ForeColorOn.
        g.fillRect(QRect(0, 0, W, H), BackColorOn);
        g.setBrush(Qt::NoBrush);
        g.setPen(ForeColorOn);
        g.drawRect(QRect(0, 0, W - 1, H - 1));
        font.setBold(Value);
        g.setFont(font);
        g.drawText(QPoint(x0, FontSize), Caption);
        break;
    case 201:
    case 202:
    case 203:
        PaintSkinned(g, x0);
        break;
    default:
        break; // transparent: the owner shows through
    }
    g.restore();
}

void QlbBut::PaintSkinned(QPainter &g, int x0)
{
    const int W = width();
    const int H = height();
    const bool dark = Style == 203;
    const QImage &left = Back_Module::Picture(Style == 201   ? QStringLiteral("ButtSlvL.png")
                                              : Style == 202 ? QStringLiteral("ButtSlvL18.png")
                                                             : QStringLiteral("ButtDjL.png"));
    const QImage &right = Back_Module::Picture(Style == 201   ? QStringLiteral("ButtSlvR.png")
                                               : Style == 202 ? QStringLiteral("ButtSlvR18.png")
                                                              : QStringLiteral("ButtDjR.png"));
    // Without its pieces the face stays empty: the composite is shown only at the end.
    if (left.isNull() || right.isNull())
        return;

    QImage composite = PictureKit::NewPicture(W, H);
    // Only styles 201 and 202 pass the blank picture through ChangeBrightnessAbsolute with 15
    // before the pieces are drawn on it.
    if (!dark)
        composite = PictureKit::ChangeBrightnessAbsolute(composite, 15);
    {
        QPainter p(&composite);
        // For a style-203 button wider than 150 pixels the left piece is also drawn at W - 150 and
        // then again at 0. A 200-pixel button gets copies at 50 and 0, with the right piece at
        // 197.
        if (dark && W > 150)
            p.drawImage(QPoint(W - 150, 0), left);
        p.drawImage(QPoint(0, 0), left);
        p.drawImage(QPoint(dark ? W - 3 : W - 10, 0), right);
    }
    // A pressed face is the whole composite passed through ChangeBrightnessAbsolute with -30; the
    // caption drawn on top keeps its place.
    if (Down)
        composite = PictureKit::ChangeBrightnessAbsolute(composite, -30);
    g.drawImage(QPoint(0, 0), composite);
    g.setPen(ForeColor);
    g.drawText(QPoint(x0, topOffset + FontSize + (dark ? 1 : 0)), Caption);
}

void QlbBut::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

void QlbBut::mousePressEvent(QMouseEvent *event)
{
    // Cleared first, so a press that opens the menu or that Pop_Right takes leaves its release
    // with nothing to do.
    tracking_ = false;
    const QPoint pos = IntPos(event);
    if (MenuItemsCount > 0) {
        // MenuStatus goes out before the list opens, and any mouse button opens it, the right one
        // included.
        emit MenuStatus();
        PopUp_Menu(pos.x(), pos.y());
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        bool handled = false;
        emit Pop_Right(&handled);
        if (handled) {
            event->accept();
            return;
        }
    }
    Down = true;
    tracking_ = true;
    reDraw(false);
    event->accept();
}

void QlbBut::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!tracking_)
        return;
    tracking_ = false;
    Down = false;
    reDraw(false);
    // The leftmost column does not click; the column x = W and the row y = H do.
    const QPoint pos = IntPos(event);
    if (pos.x() > 0 && pos.x() <= width() && pos.y() >= 0 && pos.y() <= height())
        Clicked();
}

void QlbBut::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show resets Value and Down and emits OpenMe; later shows pass straight
    // through.
    if (!opened_) {
        opened_ = true;
        Value = false;
        Down = false;
        emit OpenMe();
    }
}

void QlbBut::PopUp_Menu(int x, int y)
{
    MenuNode root;
    // Each entry's menu id is its stored index i. Separators are left out of the menu but still
    // counted, so PopMenu's i - 1 is the 0-based index over all stored entries.
    for (int i = 1; i <= MenuItemsCount; ++i) {
        const QString &text = Menu_Item.at(i);
        if (text == QLatin1String("-")) {
            root.children.push_back(MenuNode::separatorLine());
            continue;
        }
        MenuNode entry = MenuNode::entry(text, i);
        entry.checked = Menu_Check.at(std::size_t(i));
        root.children.push_back(entry);
    }
    // The list opens with its top-left corner at the button's lower-left corner.
    const QPoint at = mapToGlobal(QPoint(x, y)) - QPoint(x, y) + QPoint(0, height());
    const std::optional<qint64> chosen = MenuTreePopup::exec(root, at);
    // Choosing entry 3 emits PopMenu(2); with no chosen id nothing is emitted.
    if (chosen)
        emit PopMenu(int(*chosen - 1));
}
