#pragma once

#include <QString>

class QAction;
class QMenuBar;
class QWidget;

// The importer window's own menu bar: File (load an '08 bank, factory bank A or B, a single
// '08 program; Close), Edit (Copy, Paste) and MIDI (the bank transmit). Every item's object
// name is its item name, by which the window finds it and binds its handler.
namespace MenuBank_Z8 {

// A new bar for the window, its items enabled and without handlers.
QMenuBar *create(QWidget *window);

// The item of that name in the bar, or null.
QAction *item(QMenuBar *bar, const QString &name);

} // namespace MenuBank_Z8
