/*
 * Turns Qt key events into the piano modules' terms. A Control+letter press becomes its plain
 * letter, upper case with Shift, before the shortcut check. Releasing a letter whose NOTE_KEY flag
 * is set stops its note, and losing the keyboard releases held keys.
 */
#include "app/KeyboardKeys.h"

#include "app/core/Key_Piano_Module.h"
#include "app/core/Key_Play_Module.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace KeyboardKeys {

namespace {

bool isLetter(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

QChar letterOf(int key)
{
    // Maps by offset from Key_A: Key_C gives 'a' + 2 = 'c'; callers check isLetter first.
    return QChar(char16_t(u'a' + (key - Qt::Key_A)));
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
    if (code >= 0 && Key_Play_Module::NOTE_KEY[size_t(code)])
        Key_Play_Module::PlayNoteOff(code);
}

void keyboardLost()
{
    Key_Play_Module::releaseHeldKeys();
}

void install()
{
    Key_Piano_Module::setCommandKeyQuery(
        [] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); });
}

} // namespace KeyboardKeys
