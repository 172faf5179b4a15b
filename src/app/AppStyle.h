#pragma once

#include <QProxyStyle>

#include <QFont>
#include <QHash>
#include <QList>
#include <QRect>

class QStyleOptionProgressBar;

// The platform's style with the menu bar's extension button (shown when the menus do not fit)
// drawn in code. The platform's own icon for it is read from image files, and the first image
// read looks through every image format plugin: at start that cost fell on the main window.
//
// Progress bars of the transfer windows are drawn several times a second while a bank moves.
// With the built-in Fusion style, whose bar geometry does not depend on the bar's value or text
// (the style measures the text and then does not use it) and whose groove does not change with
// the value, the geometry is worked out once and the groove is drawn once into a picture that
// every later drawing copies. The filled part, a gradient across the bar's thickness with
// rounded ends, is put together from a picture of it: its start, its middle columns (rows, for
// an upright bar), which are all alike, repeated, and its end moved to where the fill ends. A
// picture is checked once against the style's own drawing; where they differ, the style draws.
class AppStyle : public QProxyStyle
{
public:
    AppStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

    // Makes it the application's style; call once the application object exists.
    static void install();

private:
    // True when the style underneath is one whose progress bars the above holds for.
    bool barsCacheable() const;

    // Draws a determinate bar's filled part from pictures; false when it is left to the style
    // underneath.
    bool drawFillFromPicture(const QStyleOptionProgressBar &bar, QPainter *painter, const QWidget *widget) const;

    // Where the parts of a filled part lie in its picture, in lines (columns, or rows of an
    // upright bar) of device pixels counted from the side the fill grows from; "usable" is
    // false when pictures were found not to draw the filled part as the style does.
    struct FillLayout
    {
        bool usable = false;
        int middle = 0;        // the first middle line; the start is all before it
        int end = 0;           // the first line of the end, right after the middle
        int endLength = 0;     // the end's lines, up to the last one drawn on
        int endBeforeFill = 0; // how far the end begins before the fill's end
    };
    mutable QHash<QString, FillLayout> m_fillLayouts;

    // Draws the filled part reaching fillEnd (device pixels from the growing side of the
    // picture) with the picture's top left corner at origin.
    static void drawFill(QPainter *painter, const QPointF &origin, const QPixmap &picture, const FillLayout &layout,
                         int fillEnd, bool horizontal, bool fromEnd);

    struct BarRect
    {
        int element;
        QRect rect;
        int flags; // orientation, direction, text shown, text alignment
        QFont font;
        QRect result;
    };
    mutable QList<BarRect> m_barRects;
};
