#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "core/model/Layer.h"

class V2_program;

// The owner of the edit buffer (Declaration_Module::EVL_EDIT): what passes between the program
// being edited and the world outside it. Sending it to the instrument, the undo store it
// records into or resets, the group pop-up of its panels and the developer check of the send.
// V2_program's sending members forward here with the program they were called on.
namespace EditBuffer {

// Sends the source as the instrument's edit buffer and resets the undo store; with show, the
// source is also copied into the edit buffer and shown. A failed send is reported.
void sendProgram(const V2_program &source, bool show);

// Sends the program as the edit buffer and shows it (Display_Sound on that program). A caption
// records an undo step holding the edit buffer as it is at this call: a caller that wants its
// own change undoable records before it changes the bytes (see UndoClass::Add_Data).
void send(V2_program &program, const QString &caption);

// Takes the image as the program's own without counting it as a new image, shows it and sends
// it; records nothing. Undo and redo move whole snapshots themselves: this is not a new
// program arriving, so the undo store is not told about it.
void sendUndo(V2_program &program, const QByteArray &image);

// ---- Developer checks ----
// Their blocks are for the developer's block compare window (DebCompB::CompareMEM), one load
// each, in order.
// Fills the program's image with the pattern i mod 256, sends it as the edit buffer (which
// resets the undo store but leaves the edit buffer as it was) and returns the image, then the
// bytes unpacked from the dump as the sender kept it.
QList<QByteArray> selfTest(V2_program &program);
// Takes the block as the program's image and returns the image.
QByteArray testData(V2_program &program, const QByteArray &block);

// ---- Group copy and paste ----
// Builds the group's pop-up (Copy, Paste, Sync Layer Parameters) from the program's
// Group_MenuTree, pops it up xOffset pixels left of the mouse and carries out the choice:
// a copy of the layer's group, a paste (pasteGroup) or the layer sync switched over.
void popGroupMenu(V2_program &program, Layer layer, qint64 group, qint64 xOffset);
// Writes the copied values into the layer, recording one undo step first, then sends the
// program as the edit buffer and shows it. Nothing while the group's clipboard slot is empty.
void pasteGroup(V2_program &program, Layer layer, qint64 group);

} // namespace EditBuffer
