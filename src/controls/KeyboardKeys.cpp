#include "controls/KeyboardKeys.h"

#include "core/app/Key_Piano_Module.h"
#include "core/app/Key_Play_Module.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace KeyboardKeys {

namespace {

bool isLetter(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

QChar letterOf(int key)
{
    return QChar(char16_t(u'a' + (key - Qt::Key_A)));
}

// Watches every event the application delivers. A key release reaches the filter once for each
// widget it propagates to, a deactivation once for the window and each of its children: both
// are handled where they come first and letting go twice does nothing more.
class ReleaseWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyRelease:
            keyUp(*static_cast<QKeyEvent *>(event));
            break;
        case QEvent::WindowDeactivate:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                keyboardLost();
            break;
        default:
            break;
        }
        return false;
    }
};

// One watch for the application, a child of it: a second install finds it there.
void watchReleases()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    for (QObject *child : app->children()) {
        if (dynamic_cast<ReleaseWatch *>(child))
            return;
    }
    app->installEventFilter(new ReleaseWatch(app));
}

} // namespace

QString keyText(const QKeyEvent &event)
{
    if ((event.modifiers() & Qt::ControlModifier) && isLetter(event.key())) {
        const QChar letter = letterOf(event.key());
        return QString(event.modifiers() & Qt::ShiftModifier ? letter.toUpper() : letter);
    }
    return event.text();
}

bool keyDown(const QKeyEvent &event, bool allowCmd)
{
    return Key_Piano_Module::isShortcut(keyText(event), allowCmd);
}

void keyUp(const QKeyEvent &event)
{
    if (event.isAutoRepeat() || !isLetter(event.key()))
        return;
    const int code = Key_Play_Module::keyCodeOf(letterOf(event.key()));
    if (code >= 0 && Key_Play_Module::NOTE_KEY()[size_t(code)])
        Key_Play_Module::PlayNoteOff(code);
}

void keyboardLost()
{
    Key_Play_Module::releaseHeldKeys();
}

void install()
{
    watchReleases();
    Key_Piano_Module::setCommandKeyQuery(
        [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); });
}

} // namespace KeyboardKeys
