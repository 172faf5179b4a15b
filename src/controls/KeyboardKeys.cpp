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
// are handled where they come first and letting go twice does nothing more. Also answers the
// shortcuts whether the Command key (Ctrl) is held, from the keyboard state.
class KeyWatch : public QObject, public Key_Piano_Module::CommandKey
{
public:
    using QObject::QObject;

    bool held() override { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); }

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

// One watch for the application, a child of it: a second install finds it there. nullptr
// without an application.
KeyWatch *watchKeys()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    for (QObject *child : app->children()) {
        if (auto *watch = dynamic_cast<KeyWatch *>(child))
            return watch;
    }
    auto *watch = new KeyWatch(app);
    app->installEventFilter(watch);
    return watch;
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
    // The watch lives as long as the application, which outlives the program's session
    // (App::run): it stays installed to the session's end, and nothing takes it away.
    if (KeyWatch *watch = watchKeys())
        Key_Piano_Module::CommandKey::install(watch);
}

} // namespace KeyboardKeys
