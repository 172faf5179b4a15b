#include "controls/GroupPrgClass.h"

#include "core/app/Declaration_Module.h"
#include "controls/RowPainter.h"
#include "controls/SkinFonts.h"
#include "core/model/ProgramLayout.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

constexpr int TextSize = 10;
constexpr double TextLeft = 4;
constexpr double Baseline = 15;

// Where the names start in the regular or the bold face: every box's names in one column, right
// of the widest bank and number text (the digits are all as wide as each other, "U" is the
// widest bank letter).
double nameLeft(bool bold)
{
    const QFontMetricsF metrics(SkinFonts::Font(QStringLiteral("System"), TextSize, bold));
    return TextLeft + metrics.horizontalAdvance(QStringLiteral("U4 828")) + metrics.horizontalAdvance(QLatin1Char(' '));
}

} // namespace

GroupPrgClass::GroupPrgClass(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QString GroupPrgClass::BankProgText(qint64 bank, qint64 program)
{
    // Programs count from 1, as in every other window.
    const qint64 n = bank * 100 + program + 1;
    if (bank < 4)
        return QStringLiteral("U%1 %2").arg(bank + 1).arg(n);
    return QStringLiteral("F%1 %2").arg(bank - 3).arg(n);
}

QString GroupPrgClass::get_BankProg() const { return BankProgText(gBank, gProg); }

bool GroupPrgClass::SelectItem(qint64 bank, qint64 program, bool raise, bool flag)
{
    // The box reads the bank store at (bank, program) when it paints and the owner
    // copies from there on Changed, so only real slots are taken.
    if (bank < 0 || bank >= ProgramLayout::Banks || program < 0 || program >= ProgramLayout::ProgramsPerBank)
        return false;
    gBank = bank;
    gProg = program;
    reDraw(false);
    if (raise)
        emit Changed(flag);
    return true;
}

void GroupPrgClass::Increment(qint64 step)
{
    const qint64 p = gProg + step;
    if (p < 0) {
        if (gBank > 0)
            SelectItem(gBank - 1, ProgramLayout::ProgramsPerBank - 1, true, true);
    } else if (p < ProgramLayout::ProgramsPerBank) {
        SelectItem(gBank, p, true, true);
    } else if (gBank < ProgramLayout::Banks - 1) {
        SelectItem(gBank + 1, 0, true, true);
    }
}

void GroupPrgClass::SetSelected(bool flag)
{
    Selected = flag;
    reDraw(false);
}

void GroupPrgClass::reDraw(bool) { update(); }

void GroupPrgClass::PaintMe(QPainter &g)
{
    const QString text = get_BankProg();
    QString name;
    if (gBank >= 0 && gBank < ProgramLayout::Banks && gProg >= 0 && gProg < ProgramLayout::ProgramsPerBank)
        name = Declaration_Module::V2_PROG()[size_t(gBank)][size_t(gProg)].trimName();
    const QRect box(0, 0, width(), height());
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.fillRect(box, QColor::fromRgb(Selected ? 0x585858 : 0x000000));
    g.setPen(QColor::fromRgb(0xAAAAAA));
    g.setBrush(Qt::NoBrush);
    g.drawRect(box.adjusted(0, 0, -1, -1));
    g.setFont(SkinFonts::Font(QStringLiteral("System"), TextSize, Selected));
    g.setPen(QColor::fromRgb(Selected ? 0x9BE2FD : 0xCCCCCC));
    g.drawText(QPointF(TextLeft, Baseline), text);
    g.setPen(QColor::fromRgb(Selected ? 0x9BE2FD : 0xFFFFFF));
    RowPainter::drawFitted(g, QPointF(nameLeft(Selected), Baseline), name, width() - TextLeft);
}

void GroupPrgClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

void GroupPrgClass::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    SetSelected(!Selected);
    emit SelectChange();
}

void GroupPrgClass::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta < 0)
        Increment(-1);
    else if (delta > 0)
        Increment(1);
    event->accept();
}
