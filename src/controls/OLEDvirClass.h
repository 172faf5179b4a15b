#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

class QPainter;

// The program display of the layer edit panels: a plain object that keeps its
// own picture PIC and is drawn by its panel at (left, top). Large type shows
// number, name, category and the on-line text; small type the name alone.
class OLEDvirClass {
public:
    // x and y are accepted and ignored; the display always sits at 20, 10.
    OLEDvirClass(qint64 x, qint64 y, bool small);

    QString CurSndT; // name
    QString CurSndC; // category
    QString CurSndN; // bank and program number
    bool ONLINE_V = false;
    bool No_ONLINE = false;
    bool oType = false; // small type
    QImage PIC;
    qint64 left = 20;
    qint64 width = 240;
    qint64 height = 62;
    qint64 top = 10;

    // Name (trimmed), category and number, then repaint.
    void setLCD(const QString &name, const QString &category, const QString &number);
    // Name as passed, then repaint.
    void setProg(const QString &name);
    void setONLINE(bool flag);
    // Redraws PIC in the display's type.
    void Paint_Me();
    // Draws PIC into g at (left, top), at its own size.
    void draw(QPainter &g) const;
    // Whether a point in the owner's coordinates is strictly inside the display.
    bool Contains(qint64 x, qint64 y) const;
    // A press: opens the rename window for the edit buffer ("LR" small, "ED" large).
    void mouse_Up();

private:
    void setCat(const QString &category);
    void setNum(const QString &number);
    void PaintLCD();
    void PaintSM();
};
