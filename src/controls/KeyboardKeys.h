#pragma once

#include <QString>

class QKeyEvent;

// The window side of computer-keyboard playing and the keyboard shortcuts: what a window hands
// on of its key events.
namespace KeyboardKeys {

// The text of a typed key as the shortcuts read it. With Ctrl (Command) held, a letter key
// gives its letter (upper case with Shift) rather than the control character some platforms
// deliver, so Ctrl+Z reaches undo as "z".
QString keyText(const QKeyEvent &event);

// A key-down: hands the key to Key_Piano_Module::isShortcut; true when it was used.
bool keyDown(const QKeyEvent &event, bool allowCmd);

// A key-up: a playing key that is held lets go (its note off goes out). Auto-repeat releases
// are ignored, so a held note keeps sounding.
void keyUp(const QKeyEvent &event);

// A window lost the keyboard: every held playing key lets go, since its release would go to
// another window.
void keyboardLost();

// Makes, once for the whole application, the watch on key releases and window deactivations: a
// release (not an auto-repeat) reaching any window lets its playing key go, and any window that
// loses activation lets every held playing key go. No window has to do it itself, so a note
// never outlives its key, whichever window held the keyboard. The watch is also the session's
// Key_Piano_Module::CommandKey, installed here: the shortcuts read the Command key (Ctrl) from
// the keyboard state at the moment of a key. Needs the application object.
void install();

} // namespace KeyboardKeys
