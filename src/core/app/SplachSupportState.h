#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

namespace Splach_Support {

// What the splash and About support holds for a session: the main window's intro panel, and how
// a web page opens.
struct SupportState
{
    // The intro panel the splash and the About view show on; null while there is none.
    QPointer<QObject> introPanel;
    // Empty: the desktop's browser opens the page; a test puts its own here to see the address.
    std::function<void(const QUrl &)> openWebPage;
};

} // namespace Splach_Support
