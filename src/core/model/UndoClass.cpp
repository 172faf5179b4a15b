/*
 * Keeps undo and redo as runs of fixed-size edit-buffer snapshots in two byte arrays, with
 * captions kept by undo position. Every Add_ method ends in recordStep, which calls Data_U_Add to
 * trim, drop the redo store and append. Add_Param and Add_Once skip a repeat of the same parameter
 * or key, unless followEditBuffer found a new image. Undo and redo move one snapshot between the
 * stores, send it through Send_UNDO and rewrite both menu texts, which notifyMenus hands to every
 * listener.
 */
#include "core/model/UndoClass.h"

#include "core/app/Declaration_Module.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

namespace {

// A snapshot of the edit buffer, always exactly one snapshot long.
QByteArray editBufferSnapshot()
{
    // Cut or zero-padded to exactly one image, so undoCount and redoCount divide without remainder
    // even when the edit buffer is short or empty.
    QByteArray snap = Declaration_Module::EVL_EDIT().getData().left(ProgramLayout::ImageSize);
    if (snap.size() < ProgramLayout::ImageSize)
        snap.append(QByteArray(ProgramLayout::ImageSize - snap.size(), '\0'));
    return snap;
}

QString parameterCaption(qint64 index)
{
    // An index outside the table, or one without a parameter entry, gives an empty caption.
    if (index < 0 || index >= ProgramLayout::ImageSize || !Ver_2_Module::ParV[index])
        return QString();
    return Ver_2_Module::ParV[index]->Caption;
}

} // namespace

void UndoClass::Constructor()
{
    DATA_U = QByteArray();
    DATA_R = QByteArray();
}

QString UndoClass::description(int position) const
{
    if (position < 0 || position >= int(Description.size()))
        return QString();
    return Description[position];
}

void UndoClass::Data_U_Add()
{
    // With 101 snapshots stored, the 20 oldest go, leaving 81; the append below makes 82. Captions
    // shift down by 20, and the last 20 are cleared.
    if (DATA_U.size() > qsizetype(TrimAbove) * ProgramLayout::ImageSize) {
        DATA_U.remove(0, qsizetype(TrimCount) * ProgramLayout::ImageSize);
        const int n = int(Description.size());
        for (int k = 0; k + TrimCount < n; ++k)
            Description[k] = Description[k + TrimCount];
        for (int k = n - TrimCount; k < n; ++k)
            Description[k].clear();
    }
    // A new step after an undo discards the redo history.
    if (!DATA_R.isEmpty()) {
        DATA_R.clear();
        setRedoText(QStringLiteral("Can't Redo"));
    }
    DATA_U.append(editBufferSnapshot());
}

void UndoClass::recordStep(const QString &caption)
{
    Data_U_Add();
    const int n = undoCount();
    if (n - 1 < int(Description.size()))
        Description[n - 1] = caption;
    setUndoText(QStringLiteral("Undo ") + caption);
}

void UndoClass::Add_Param(qint64 index)
{
    Reseted = false;
    followEditBuffer();
    // Repeated changes of one parameter, such as a knob drag, stay one step: only the first
    // records a snapshot.
    if (index == previous_ParNo)
        return;
    previous_ParNo = index;
    recordStep(parameterCaption(index));
}

void UndoClass::Add_Once(qint64 key, const QString &caption)
{
    Reseted = false;
    followEditBuffer();
    if (key == previous_Desc)
        return;
    previous_Desc = key;
    recordStep(caption);
}

void UndoClass::Add_mParams(const QString &caption)
{
    Reseted = false;
    recordStep(caption);
}

void UndoClass::Add_Data(const QString &caption)
{
    Reseted = false;
    recordStep(caption);
}

void UndoClass::Function_Undo()
{
    // Clearing previous_ParNo makes the next change of any parameter record a fresh step.
    const int n = undoCount();
    previous_ParNo = -1;
    if (n == 0)
        return;
    const QByteArray snapshot = DATA_U.right(ProgramLayout::ImageSize);
    if (n == 1) {
        DATA_U.clear();
        previous_Desc = -1;
    } else {
        DATA_U.chop(ProgramLayout::ImageSize);
    }
    // The current buffer goes to the redo store before Send_UNDO overwrites it.
    DATA_R.append(editBufferSnapshot());
    Declaration_Module::EVL_EDIT().Send_UNDO(snapshot);
    // With three steps, undo leaves two: the undo text takes position 1's caption and the redo
    // text takes position 2's. Position 2 is above the count, so its caption is still there.
    setUndoText(n > 2 ? QStringLiteral("Undo ") + description(n - 2) : QStringLiteral("Undo "));
    setRedoText(QStringLiteral("Redo ") + description(n - 1));
}

void UndoClass::Function_Redo()
{
    const int r = redoCount();
    previous_ParNo = -1;
    if (r == 0)
        return;
    const QByteArray snapshot = DATA_R.right(ProgramLayout::ImageSize);
    if (r == 1)
        DATA_R.clear();
    else
        DATA_R.chop(ProgramLayout::ImageSize);
    // The redone step takes back its position, and with it its caption.
    DATA_U.append(editBufferSnapshot());
    Declaration_Module::EVL_EDIT().Send_UNDO(snapshot);
    const int n = undoCount();
    // The restored step sits at position n - 1. Position n holds the caption of the next step
    // still to redo.
    setUndoText(QStringLiteral("Undo ") + description(n - 1));
    setRedoText(r > 1 ? QStringLiteral("Redo ") + description(n) : QStringLiteral("Redo "));
}

void UndoClass::ResetTotal()
{
    // Repeated resets with no recording in between do nothing. Any Add_ method clears the flag.
    if (Reseted)
        return;
    Reseted = true;
    DATA_U.clear();
    DATA_R.clear();
    previous_ParNo = -1;
    previous_Desc = -1;
    UndoText = QStringLiteral("Can't Undo ");
    RedoText = QStringLiteral("Can't Redo ");
    notifyMenus();
}

void UndoClass::Reset()
{
    if (Reseted)
        return;
    // Unlike ResetTotal, the redo snapshots are kept.
    Reseted = true;
    DATA_U.clear();
    previous_ParNo = -1;
    previous_Desc = -1;
    UndoText = QStringLiteral("Undo");
    RedoText = QStringLiteral("Redo");
    notifyMenus();
}

void UndoClass::followEditBuffer()
{
    // A whole new program was put into the edit buffer since the last keyed step: the next
    // change of any parameter or keyed control records a step of its own.
    const quint64 image = Declaration_Module::EVL_EDIT().imageId();
    if (image == m_editImage)
        return;
    m_editImage = image;
    previous_ParNo = -1;
    previous_Desc = -1;
}

int UndoClass::addMenuTextListener(MenuTextListener listener)
{
    // Ids start at 1 and rise, so no id is reused within one object.
    const int id = m_nextListener++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void UndoClass::removeMenuTextListener(int id) { m_listeners.erase(id); }

void UndoClass::setUndoText(const QString &text)
{
    UndoText = text;
    notifyMenus();
}

void UndoClass::setRedoText(const QString &text)
{
    RedoText = text;
    notifyMenus();
}

void UndoClass::notifyMenus()
{
    // A copy, so a listener may add or remove listeners during the call without breaking the loop.
    const auto listeners = m_listeners;
    for (const auto &[id, listener] : listeners) {
        if (listener)
            listener(UndoText, RedoText);
    }
}
