#include "editor/Glob_Con.h"

#include "controls/KeyboardKeys.h"
#include "core/app/Session.h"
#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"
#include "controls/Sequen_Module_Background.h"
#include "editor/Global_Module_Panel.h"
#include "editor/PGlobals_Module.h"
#include "editor/VirMainCont.h"
#include "core/midi/Program_Module.h"
#include "core/midi/ZUZ_MIDI_Module_Requests.h"
#include "core/model/PanelGroup.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// The panel gathers the controls of slots 0-70.
constexpr qint64 LastGatheredSlot = 70;
const QColor FrameColour(0xF0, 0xF0, 0xF0);
const QColor LabelColour(0xFF, 0xFF, 0xFF);
constexpr int FrameHeight = 86;
constexpr int FrameArc = 6;
constexpr int CaptionSize = 12;
constexpr int LabelSize = 11;
// A value box's caption stands 100 pixels left of the box, its baseline 10 below the box's top.
constexpr int LabelOffsetX = 100;
constexpr int LabelBaseline = 10;
constexpr int TextureTile = 100;

QFont captionFont()
{
    return SkinFonts::Font(QStringLiteral("System"), CaptionSize, true);
}

QFont labelFont()
{
    return SkinFonts::Font(QStringLiteral("System"), LabelSize, false);
}

VirMainCont *control(qint64 slot)
{
    if (slot < 0 || slot >= Global_Module::TableSize)
        return nullptr;
    return Global_Module::MprV[size_t(slot)].get();
}

} // namespace

Glob_Con::Glob_Con(QWidget *parent)
    : DrawnMouseArea(parent)
{
    setObjectName(QStringLiteral("GlbC"));
    // Everything is painted from the buffer; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);

    m_BevelButton1 = new QPushButton(QStringLiteral("Get"), this);
    m_BevelButton1->setGeometry(549, -31, 60, 22);
    m_BevelButton1->setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    m_BevelButton1->setVisible(false);
    connect(m_BevelButton1, &QPushButton::clicked, this, [] {
        // A request that did not leave has been reported by the sender.
        (void)ZUZ_MIDI_Module::Dump_Request(ZUZ_MIDI_Module::RequestGlobals, session().slot.Cur_SBn, session().slot.Cur_SPr);
    });

    m_Qsp = new QLabel(QStringLiteral("0"), this);
    m_Qsp->setGeometry(1025, 21, 31, 20);
    m_Qsp->setAlignment(Qt::AlignCenter);
    m_Qsp->setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    m_Qsp->setStyleSheet(QStringLiteral("color: #000000; background: transparent;"));

    newBuffer();
    InitializeMe();
    Display_Main();
}

void Glob_Con::InitializeMe()
{
    // The table is built at start, before any window; a panel made without it builds it.
    if (!Global_Module::MprV[0])
        PGlobals_Module::ConstructMain();
    m_CntNo.clear();
    for (qint64 slot = 0; slot <= LastGatheredSlot; ++slot) {
        if (const VirMainCont *c = control(slot); c && c->Group == PanelGroup::Globals)
            m_CntNo.push_back(slot);
    }
}

void Glob_Con::newBuffer()
{
    BUFF = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
}

void Glob_Con::Display_Main()
{
    for (const qint64 slot : m_CntNo) {
        if (VirMainCont *c = control(slot))
            c->setValue(Global_Module::MAIN_PAR()[size_t(slot)], false);
    }
    PaintBUFF();
    update();
}

void Glob_Con::Par_SetValue(qint64 index, qint64 value)
{
    VirMainCont *c = control(index);
    if (!c)
        return;
    c->setValue(value, false);
    // The control's rectangle is rebuilt in the buffer (controls drawn later still cover it
    // where they overlap) and only that rectangle is repainted.
    const QRect area = c->rect();
    paintBuffer(area);
    update(area);
}

void Glob_Con::setBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    const QRect bounds{int(left), int(top), int(width), int(height)};
    if (geometry() != bounds)
        setGeometry(bounds);
}

QRect Glob_Con::masterTuningFrame() const
{
    const VirMainCont *coarse = control(0);
    const VirMainCont *fine = control(1);
    if (!coarse || !fine)
        return {};
    const qint64 x = coarse->Left - 2;
    const qint64 y = coarse->Top - 16;
    const qint64 w = fine->Left + fine->Width - coarse->Left + 4;
    return QRect(int(x), int(y), int(w), FrameHeight);
}

void Glob_Con::PaintBUFF()
{
    paintBuffer(BUFF.rect());
}

void Glob_Con::paintBuffer(const QRect &area)
{
    if (BUFF.isNull() || area.isEmpty())
        return;
    Back_Module::SetEditBack();
    QPainter g(&BUFF);
    g.setClipRect(area);

    // The texture, tiled from (0, 0) in 100-pixel steps; only the tiles under the area.
    const QImage &texture = Back_Module::Shared().ParGBack;
    Sequen_Module::ForEachBackgroundTile(BUFF.width(), BUFF.height(), [&](int x, int y) {
        const QRect tile(x, y, TextureTile, TextureTile);
        if (tile.intersects(area))
            g.drawImage(QPoint(x, y), texture, QRect(0, 0, TextureTile, TextureTile));
    });

    const QRect frame = masterTuningFrame();
    if (frame.isValid()) {
        g.setPen(FrameColour);
        g.setBrush(Qt::NoBrush);
        g.setRenderHint(QPainter::Antialiasing, true);
        g.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), FrameArc / 2.0, FrameArc / 2.0);
        g.setRenderHint(QPainter::Antialiasing, false);
    }

    // Controls later in the list are drawn over earlier ones.
    for (const qint64 slot : m_CntNo) {
        if (const VirMainCont *c = control(slot); c && c->rect().intersects(area))
            c->GetImage(g);
    }

    if (frame.isValid())
        PrintCap(g, QStringLiteral("MASTER TUNING"), frame.x(), frame.y() - 8, frame.width());
    PrintLabels(g);
}

void Glob_Con::PrintCap(QPainter &g, const QString &text, int x, int y, int w)
{
    const QFont font = captionFont();
    const double sw = QFontMetricsF(font).horizontalAdvance(text);
    const int left = int(double(x) + (double(w) - sw) / 2.0);
    // Texture behind the text hides the frame's top line: 13 rows of the texture drawn into 12.
    g.drawImage(QRectF(left - 4, y, sw + 8, 12), Back_Module::Shared().ParGBack, QRectF(left, 0, sw + 8, 13));
    g.setFont(font);
    g.setPen(FrameColour);
    g.drawText(QPointF(left, y + 13), text);
}

void Glob_Con::PrintLabels(QPainter &g)
{
    g.setFont(labelFont());
    g.setPen(LabelColour);
    for (const qint64 slot : m_CntNo) {
        const VirMainCont *c = control(slot);
        if (c && c->CntType == VirMainCont::ValueBox)
            g.drawText(QPointF(double(c->Left - LabelOffsetX), double(c->Top + LabelBaseline)), c->Caption);
    }
}

qint64 Glob_Con::FindControl(qint64 x, qint64 y) const
{
    for (const qint64 slot : m_CntNo) {
        const VirMainCont *c = control(slot);
        if (c && c->Left < x && x < c->Left + c->Width && c->Top < y && y < c->Top + c->Height)
            return slot;
    }
    return -1;
}

bool Glob_Con::pressAt(QPoint at, bool)
{
    const qint64 slot = FindControl(at.x(), at.y());
    if (slot < 0)
        return false;
    m_CurControl = slot;
    VirMainCont *c = control(slot);
    return c->MouseDown(at.x() - c->Left, at.y() - c->Top);
}

void Glob_Con::dragTo(QPoint at)
{
    if (VirMainCont *c = control(m_CurControl))
        c->MouseDrag(at.x() - c->Left, at.y() - c->Top);
}

void Glob_Con::releaseAt(QPoint at)
{
    if (VirMainCont *c = control(m_CurControl))
        c->MouseUp(at.x() - c->Left, at.y() - c->Top);
}

bool Glob_Con::wheelAt(QPoint at, int, int deltaY)
{
    // The control under the wheel event's own position: without mouse tracking the last move
    // seen may lie anywhere.
    const qint64 slot = FindControl(at.x(), at.y());
    if (slot < 0)
        return false;
    return control(slot)->MouseWheel(deltaY);
}

void Glob_Con::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect area = event->rect();
    p.drawImage(area.topLeft(), BUFF, area);
}

void Glob_Con::resizeEvent(QResizeEvent *)
{
    newBuffer();
    PaintBUFF();
}

void Glob_Con::keyPressEvent(QKeyEvent *event)
{
    // Notes and digit shortcuts only (no Command-key shortcuts); every key is used up.
    KeyboardKeys::keyDown(*event, false);
    event->accept();
}

bool Glob_Con::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && isVisible())
        setFocus();
    return DrawnMouseArea::event(event);
}
