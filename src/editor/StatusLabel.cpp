/*
 * Draws a status line into an offscreen picture and copies that picture to the widget on each
 * paint. InitializeMe creates the picture and stores the style, then Caption paints plain text on
 * the background colour. CaptionTRN and CaptionREC turn an NRPN and a value into two lines and
 * paint them over the panel texture. Before InitializeMe the drawing methods only store the text,
 * and paintEvent draws nothing.
 */
#include "editor/StatusLabel.h"

#include "controls/Back_Module.h"
#include "controls/SkinFonts.h"
#include "core/model/QlbVirCont.h"
#include "core/model/Ver_2_Module.h"

#include <QPainter>

#include <algorithm>

namespace {

// NRPNs below 1024 are program parameters looked up through PampAt. Received NRPNs from 1024 up
// are main parameters shown by their offset, so NRPN 1030 reads MAIN PAR:6.
constexpr qint64 MainParameters = 1024;
// drawTwoLines writes this into FontSize, so a plain Caption drawn afterwards also uses size 16.
constexpr qint64 TwoLineSize = 16;
constexpr int SecondLineSize = 10;

// The caption of the parameter a program NRPN belongs to (empty when there is none).
QString parameterCaption(qint64 index)
{
    if (index < 0 || index >= qint64(Ver_2_Module::ParV.size()) || !Ver_2_Module::ParV[size_t(index)])
        return {};
    return Ver_2_Module::ParV[size_t(index)]->Caption;
}

QString changeText(qint64 nrpn, qint64 value)
{
    return QStringLiteral(" - NRPN: %1 Val: %2").arg(nrpn).arg(value);
}

} // namespace

StatusLabel::StatusLabel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // A press or release on the status line goes no further: the panel beneath takes none.
    setAttribute(Qt::WA_NoMousePropagation);
}

void StatusLabel::InitializeMe(const QString &caption, const QString &textFont, qint64 fontSize, QColor foreColor,
                               bool bold, qint64 justif, QColor backColor)
{
    // The picture takes the widget's size at this call, at least 1x1. A later resize or setBounds
    // does not remake it.
    PPP = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
    PPP.fill(Qt::transparent);
    xCaption = caption;
    TextFont = textFont;
    FontSize = fontSize;
    ForeColor = foreColor;
    Bold = bold;
    Justif = justif;
    BackColor = backColor;
    Caption(xCaption);
}

void StatusLabel::Caption(const QString &text)
{
    xCaption = text;
    if (PPP.isNull())
        return; // not initialised: nothing to draw into
    QPainter g(&PPP);
    g.fillRect(QRect(0, 0, width(), height()), BackColor);
    g.setFont(SkinFonts::Font(QStringLiteral("System"), int(FontSize), Bold));
    g.setPen(ForeColor);
    // The baseline sits FontSize pixels below OffsetTop. With OffsetTop 0 and size 12, the
    // baseline is at y 12.
    g.drawText(QPoint(2, int(OffsetTop + FontSize)), xCaption);
    g.end();
    reDraw(false);
}

StatusLabel::Lines StatusLabel::TransmittedLines(qint64 nrpn, qint64 value)
{
    if (nrpn < 0)
        return {QStringLiteral("Trn PAR: ???") + changeText(nrpn, value), {}};
    if (nrpn < MainParameters) {
        const qint64 index = Ver_2_Module::PampAt(nrpn);
        return {QStringLiteral("Trn PAR:%1").arg(index) + changeText(nrpn, value), parameterCaption(index)};
    }
    return {QStringLiteral("Trn  NRPN: %1 Val: %2").arg(nrpn).arg(value), {}};
}

StatusLabel::Lines StatusLabel::ReceivedLines(qint64 nrpn, qint64 value)
{
    if (nrpn < MainParameters) {
        // A negative NRPN is not looked up. An index of 0 counts as unknown unless the NRPN itself
        // is 0.
        const qint64 index = nrpn < 0 ? 0 : Ver_2_Module::PampAt(nrpn);
        if (nrpn < 0 || (index == 0 && nrpn > 0))
            return {QStringLiteral("Rec PAR: ???") + changeText(nrpn, value), {}};
        return {QStringLiteral("Rec PAR:%1").arg(index) + changeText(nrpn, value), parameterCaption(index)};
    }
    return {QStringLiteral("Rec MAIN PAR:%1").arg(nrpn - MainParameters) + changeText(nrpn, value), {}};
}

void StatusLabel::CaptionTRN(qint64 nrpn, qint64 value)
{
    drawTwoLines(TransmittedLines(nrpn, value));
}

void StatusLabel::CaptionREC(qint64 nrpn, qint64 value)
{
    drawTwoLines(ReceivedLines(nrpn, value));
}

void StatusLabel::drawTwoLines(const Lines &lines)
{
    xCaption = lines.first;
    FontSize = TwoLineSize;
    if (PPP.isNull())
        return;
    QPainter g(&PPP);
    // Only the texture's own area is covered; beyond it the earlier content stays.
    g.drawImage(QPoint(0, 0), Back_Module::Shared().ParGBack);
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.setFont(SkinFonts::Font(QStringLiteral("System"), int(FontSize), true));
    g.drawText(QPoint(2, int(FontSize)), lines.first);
    g.setFont(SkinFonts::Font(QStringLiteral("System"), SecondLineSize, false));
    // The first line's baseline is at y 16 and the second's at 16 + 10 = 26.
    g.drawText(QPoint(2, int(FontSize) + SecondLineSize), lines.second);
    g.end();
    reDraw(false);
}

void StatusLabel::setBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    setGeometry(int(left), int(top), int(width), int(height));
}

// The erase flag is ignored. update() only schedules a paintEvent, which copies the picture as it
// stands.
void StatusLabel::reDraw(bool)
{
    update();
}

void StatusLabel::paintEvent(QPaintEvent *)
{
    if (PPP.isNull())
        return;
    QPainter g(this);
    g.drawImage(QPoint(0, 0), PPP);
}

