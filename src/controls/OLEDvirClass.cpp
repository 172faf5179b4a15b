/*
 * Draws the program display without a widget. Every setter updates a field and repaints PIC at
 * once, so the owning panel only calls draw during its own paint. PIC is made once in the
 * constructor at width x height and filled transparent before each repaint, so earlier text never
 * shows through. Contains and mouse_Up let the panel route a click to the rename window.
 */
#include "controls/OLEDvirClass.h"

#include "core/app/Declaration_Module.h"
#include "controls/LcdPainter.h"
#include "controls/PictureKit.h"
#include "controls/ProgramRename.h"

#include <QPainter>

OLEDvirClass::OLEDvirClass(qint64, qint64, bool small)
    : oType(small), height(small ? 32 : 62)
{
    PIC = PictureKit::NewPicture(int(width), int(height));
    Paint_Me();
}

void OLEDvirClass::setLCD(const QString &name, const QString &category, const QString &number)
{
    CurSndT = name.trimmed();
    CurSndC = category;
    CurSndN = number;
    Paint_Me();
}

void OLEDvirClass::setProg(const QString &name)
{
    CurSndT = name;
    Paint_Me();
}

void OLEDvirClass::setCat(const QString &category)
{
    CurSndC = category;
    Paint_Me();
}

void OLEDvirClass::setNum(const QString &number)
{
    CurSndN = number;
    Paint_Me();
}

void OLEDvirClass::setONLINE(bool flag)
{
    ONLINE_V = flag;
    Paint_Me();
}

void OLEDvirClass::Paint_Me()
{
    if (oType)
        PaintSM();
    else
        PaintLCD();
}

void OLEDvirClass::PaintLCD()
{
    PIC.fill(Qt::transparent);
    QPainter g(&PIC);
    // No_ONLINE leaves the on-line text empty; otherwise ONLINE_V picks "ON-LINE" or "OFF-LINE".
    const QString online = No_ONLINE ? QString() : (ONLINE_V ? QStringLiteral("ON-LINE") : QStringLiteral("OFF-LINE"));
    LcdPainter::PaintLarge(g, int(width), int(height), 1.0, CurSndT, CurSndC, CurSndN, online);
}

void OLEDvirClass::PaintSM()
{
    PIC.fill(Qt::transparent);
    QPainter g(&PIC);
    LcdPainter::PaintSmall(g, int(width), 1.0, CurSndT);
}

void OLEDvirClass::draw(QPainter &g) const { g.drawImage(QPoint(int(left), int(top)), PIC); }

bool OLEDvirClass::Contains(qint64 x, qint64 y) const
{
    // The bounds are strict: with left 20 and width 240, x 20 and x 260 both count as outside.
    return x > left && x < left + width && y > top && y < top + height;
}

void OLEDvirClass::mouse_Up()
{
    ProgramRename::Request(Declaration_Module::EVL_EDIT(), 0, 0, oType ? QStringLiteral("LR") : QStringLiteral("ED"));
}
