#pragma once

#include <QProxyStyle>

// The platform's style with the menu bar's extension button (shown when the menus do not fit)
// drawn in code. The platform's own icon for it is read from image files, and the first image
// read looks through every image format plugin: at start that cost fell on the main window.
class AppStyle : public QProxyStyle
{
public:
    AppStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Makes it the application's style; call once the application object exists.
    static void install();
};
