#pragma once

#include <QProxyStyle>

#include <QFont>
#include <QList>
#include <QRect>

// The platform's style with the menu bar's extension button (shown when the menus do not fit)
// drawn in code. The platform's own icon for it is read from image files, and the first image
// read looks through every image format plugin: at start that cost fell on the main window.
//
// Progress bars of the transfer windows are drawn several times a second while a bank moves.
// With the built-in Fusion style, whose bar geometry does not depend on the bar's value or text
// (the style measures the text and then does not use it) and whose groove does not change with
// the value, the geometry is worked out once and the groove is drawn once into a picture that
// every later drawing copies.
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
