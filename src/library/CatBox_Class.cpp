/*
 * Draws one category box of the bank manager and hands its mouse and drag events to an owner.
 * Every paint rebuilds the whole picture in BackG through DrawLab and then copies it to the
 * widget, so the box always shows the owner's current answers. The hover state lives only in
 * textcolor. Drops are taken only for program drags, and the owner files them.
 */
#include "library/CatBox_Class.h"

#include "core/app/ProgramDragItem.h"
#include "controls/SkinFonts.h"

#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

CatBox_Class::CatBox_Class(int index, QWidget *parent) : QWidget(parent), m_index(index)
{
    setAcceptDrops(true);
    setMouseTracking(true);
    resize(BoxWidth, 20);
    // BackG keeps the widget's 210 by 20 size, and DrawLab reads its height, so both must change
    // together.
    BackG = QImage(BoxWidth, 20, QImage::Format_ARGB32_Premultiplied);
}

void CatBox_Class::refreshMe()
{
    update();
}

void CatBox_Class::DrawLab()
{
    const int h = BackG.height();
    QPainter g(&BackG);
    // The box is highlighted only while the owner's current category equals this box's index;
    // without an owner no box is.
    const bool current = m_owner && m_owner->getCurCat(*this) == m_index;
    g.fillRect(QRect(0, 0, NameWidth, h), QColor::fromRgb(current ? 0x0078D7 : 0x000000));
    g.setPen(QColor::fromRgb(current ? 0x000000 : 0x2C2C2C));
    g.drawRect(QRect(0, 0, NameWidth - 1, h - 1));
    g.fillRect(QRect(NameWidth, 0, BoxWidth - NameWidth, h), m_owner ? m_owner->getBackColor(*this) : QColor(0, 0, 0));
    const QFont font = SkinFonts::Font(QStringLiteral("System"), 12);
    g.setFont(font);
    g.setPen(textcolor);
    g.drawText(QPoint(6, 14), m_owner ? m_owner->GetCaption(*this) : QString());
    g.setPen(QColor::fromRgb(0xFFFFFF));
    const QString count = m_owner ? m_owner->getNumOfItems(*this) : QString();
    const int textWidth = QFontMetrics(font).horizontalAdvance(count);
    // The count is centred in the 40-pixel right area: a count 14 pixels wide starts at 170 + (40
    // - 14) / 2 = 183.
    g.drawText(QPoint(NameWidth + (BoxWidth - NameWidth - textWidth) / 2, 14), count);
}

void CatBox_Class::paintEvent(QPaintEvent *)
{
    DrawLab();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), BackG);
}

void CatBox_Class::enterEvent(QEnterEvent *)
{
    if (m_owner)
        m_owner->MouseEnterCnt(*this);
    textcolor = QColor::fromRgb(0xFFE9D2);
    // Only the name area is repainted, since the hover colour touches only the caption.
    update(QRect(0, 0, NameWidth, height()));
}

void CatBox_Class::leaveEvent(QEvent *)
{
    textcolor = QColor::fromRgb(0xFFFFFF);
    update(QRect(0, 0, NameWidth, height()));
    if (m_owner)
        m_owner->Notify(*this, QString());
}

void CatBox_Class::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_owner)
        return;
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        if (at.x() < NameWidth)
            m_owner->PopUp_Name(*this, at.x(), at.y());
        m_owner->PopUp_Num(*this, at.x(), at.y());
        return;
    }
    // A press in the name area reaches the owner twice, first as a name press and then as a count
    // press; a press right of NameWidth arrives only as a count press. Right clicks above follow
    // the same pattern with the popups.
    if (at.x() < NameWidth)
        m_owner->MouseDown_Name(*this);
    m_owner->MouseDown_NUM(*this);
}

void CatBox_Class::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_owner && event->mimeData() && ProgramDragItem::isProgramDrag(*event->mimeData()))
        m_owner->Notify(*this, QStringLiteral("Drag to "));
    // Program drags may be dropped on the box; the owner files them.
    if (event->mimeData() && ProgramDragItem::isProgramDrag(*event->mimeData()))
        event->acceptProposedAction();
}

void CatBox_Class::dragLeaveEvent(QDragLeaveEvent *)
{
    if (m_owner)
        m_owner->Notify(*this, QString());
}

void CatBox_Class::dropEvent(QDropEvent *event)
{
    if (!event->mimeData() || !ProgramDragItem::isProgramDrag(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (m_owner)
        m_owner->DropObject(*this, *event->mimeData());
}
