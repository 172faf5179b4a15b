#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QListWidget;
class QWidget;

// What the poly and the gated "Sequencer Functions" windows build their sheets from: the face
// they write in, their black captions, and the one-column lists of functions and chords.
namespace SeqFunSheets {

// The "System" face at a size.
QFont font(int size, bool bold = false);
// A black caption in the "System" face, vertically centred in its bounds.
QLabel *label(QWidget *parent, const QString &text, QRect bounds, int size, bool bold, Qt::Alignment align);
// An empty one-column list at its bounds, in the 11-point face, without scroll bars, with one
// selected row at a time and rows of one height. The window adds its rows and its look.
QListWidget *sheet(QWidget *parent, QRect bounds);

} // namespace SeqFunSheets
