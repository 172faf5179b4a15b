#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QMimeData;

// The data a program drag carries from list to list: the source tag and which drag start made
// it. It travels under a MIME type of this program's own, so the program lists take nothing
// else, and names this run, so an item from another running program is never taken for ours.
namespace ProgramDragItem {

// The private MIME type of a program drag.
inline const QString MimeType = QStringLiteral("application/x-corvanel-program-drag");

struct Item
{
    QString tag;
    // The run that made the item, and the number of the drag start within that run.
    quint64 run = 0;
    quint64 serial = 0;
};

// A number that stands for this run of the program.
quint64 thisRun();

// Puts the item into the data under the private type (replacing what it held there).
void write(QMimeData &data, const Item &item);
// The item the data carries; nothing when it holds no well-formed program drag.
std::optional<Item> read(const QMimeData &data);
// True when the data carries the private type at all (the lists accept only that).
bool isProgramDrag(const QMimeData &data);

} // namespace ProgramDragItem
