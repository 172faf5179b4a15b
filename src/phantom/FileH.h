#pragma once

#include "core/files/FileType.h"

#include <QByteArray>
#include <QString>

#include <memory>

class PhantomClass;

namespace DragTargets {
class PhantomBanks;
}

// The phantom bank store's global and the file functions it uses for its own files.
namespace FileH {

// The one phantom bank store of the run, held by the session: made by the start-up (after the
// edit buffer, before the MIDI ports) and kept to the end. Null before that.
std::unique_ptr<PhantomClass> &PhC();

// Makes the store (reading its file).
void makeStore();

// The store as the program drags reach it; nullptr while there is no store.
DragTargets::PhantomBanks *phantomBanks();

// The open dialog with that title, filter and suggested name (unchanged); the chosen path, or
// empty when the user cancels.
QString Dialog_Load(const QString &title, const FileFilter &filter, const QString &suggestedName);
// The save dialog; the suggested name has each of / \ | . , : ; replaced by a blank and is
// trimmed. The chosen path, or empty when the user cancels.
QString Dialog_Save(const QString &title, const FileFilter &filter, const QString &suggestedName);

// The whole file at the path (at most a full phantom bank file); empty when there is no file,
// it is empty or cannot be read.
QByteArray Load_Binary_File(const QString &path);

} // namespace FileH
