/*
 * Runs the program display as a widget. The setters store name, category and number and ask for a
 * repaint, and paintEvent hands them to LcdPainter in the large or small type. ScaleMe sets both
 * the geometry and the factor that the painter uses. A mouse release asks for the rename window of
 * the edit buffer.
 */
#include "controls/OLEDClass.h"

#include "core/app/Declaration_Module.h"
#include "controls/LcdPainter.h"
#include "controls/ProgramRename.h"

#include <QMouseEvent>
#include <QPainter>

OLEDClass::OLEDClass(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void OLEDClass::showEvent(QShowEvent *event)
{
    // Opening moves the display to its own place, whatever the layout said.
    if (!opened) {
        opened = true;
        // ScaleWN starts at 0, so this first call always gets past the equality test and sets 20,
        // 10, 240 x 62.
        ScaleMe(1.0f);
    }
    QWidget::showEvent(event);
}

void OLEDClass::setLCD(const QString &name, const QString &category, const QString &number)
{
    CurSndT = name.trimmed();
    CurSndC = category;
    CurSndN = number;
    reDraw(false);
}

void OLEDClass::setProg(const QString &name)
{
    CurSndT = name;
    reDraw(false);
}

void OLEDClass::setCat(const QString &category)
{
    CurSndC = category;
    reDraw(false);
}

void OLEDClass::setNum(const QString &number)
{
    CurSndN = number;
    reDraw(false);
}

void OLEDClass::ScaleMe(float factor)
{
    if (factor == ScaleWN)
        return;
    ScaleWN = factor;
    // For example, factor 1.5 gives 30, 15, 360 x 93 after truncation.
    setGeometry(int(20 * factor), int(10 * factor), int(240 * factor), int(62 * factor));
    reDraw(false);
}

void OLEDClass::setTypeB()
{
    oType = true;
    // Only the height changes here; a later ScaleMe with a new factor sets it back to 62 times the
    // factor.
    resize(width(), 32);
}

// The erase flag is ignored; update only schedules one paintEvent.
void OLEDClass::reDraw(bool) { update(); }

void OLEDClass::reDrawRect(int x, int y, int w, int h, bool) { update(x, y, w, h); }

void OLEDClass::PaintMe(QPainter &g)
{
    if (oType)
        LcdPainter::PaintSmall(g, width(), ScaleWN, CurSndT);
    else
        LcdPainter::PaintLarge(g, width(), height(), ScaleWN, CurSndT, CurSndC, CurSndN, QString());
}

void OLEDClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

void OLEDClass::mousePressEvent(QMouseEvent *event) { event->accept(); }

void OLEDClass::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The request key follows the type: "LR" for the small one, "ED" for the large one.
    ProgramRename::Request(Declaration_Module::EVL_EDIT(), 0, 0, oType ? QStringLiteral("LR") : QStringLiteral("ED"));
}
