#pragma once

#include "core/midi/ProgramSpool.h"
#include "core/model/V2_program.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

class DragList;
class QDrag;
class QMimeData;

// The program drag manager: one for the whole run (Miscellinous::DRAG_P()). A drag start copies
// the programs of the source list's selected rows into the record, notes the row it started on
// and puts the source tag and a picture on the drag; the lists note the row under the pointer
// as the target; a drop reads the tag, the record and the two rows, writes the programs and
// empties the record.
//
// The drag item carries only the tag, under a MIME type of the program's own, with the run and
// the number of the drag start that made it: an item that is not this run's latest drag is
// ignored, so a drop never writes a record that another drag has replaced meanwhile.
class drag_Class_Prg
{
public:
    // The source tags, one per kind of program list.
    static const QString TagBankList;    // "drag prx prg": the main window's bank lists
    static const QString TagBankManager; // "drag bank prg": the bank manager's bank list
    static const QString TagLibrary;     // "drag lib  prg": the bank manager's library list
    static const QString TagKids;        // "drag kid  prg": the genetics offspring list
    static const QString TagTopKids;     // "drag top  prg": the genetics top offspring list
    static const QString TagPhantom;     // "drag phan prg": the phantom program list

    // Asks the user a Yes/No question (the text of the question box); true for Yes.
    using Ask = std::function<bool(const QString &question)>;

    explicit drag_Class_Prg(Ask ask);
    drag_Class_Prg(const drag_Class_Prg &) = delete;
    drag_Class_Prg &operator=(const drag_Class_Prg &) = delete;

    // The source of the drag (bank, or library category, or 0 for the phantom bank; and the
    // row the drag started on) and the target of the drop (the last row the pointer was over).
    qint64 exBn_A = -1;
    qint64 exPr_A = -1;
    qint64 exBn_B = -1;
    qint64 exPr_B = -1;
    // The record: copies of the dragged programs, entries 0 to DRAG_COUNT - 1 in list order.
    // It grows to hold every selected row; entries past DRAG_COUNT are left from earlier drags.
    // A library drag holds the records of its category as they were at its start and makes
    // the entries from them when they are first read (entry(), or a drop): a drag of thousands
    // of library rows starts without copying a program.
    qint64 DRAG_COUNT = 0;
    std::vector<V2_program> DRAG;
    // Entry i of the record, 0 <= i < DRAG_COUNT.
    const V2_program &entry(qint64 i);

    // A negative row changes nothing.
    void Source_A(qint64 bank, qint64 row);
    // The row under the pointer during a drag; `by` is the list that noted it. A drop counts
    // the noted row only when the list that takes the drop noted it.
    void Source_B(qint64 bank, qint64 row, const DragList *by = nullptr);
    // Empties the record and forgets both rows.
    void reset();

    // Drag starts: true lets the drag start with the prepared item. Nothing selected (and, for
    // a bank or library list, a negative start row) refuses it.
    bool drag_row_PRG(const DragList &list, QDrag &drag, const QString &tag, int bank, int row);
    bool drag_row_LIBLIST(QDrag &drag, const DragList &list, qint64 category, int row);
    bool drag_row_KIDS(const DragList &list, QDrag &drag, int row);
    bool drag_row_TOPKIDS(const DragList &list, QDrag &drag, int row);
    bool drag_row_PHAN(const DragList &list, QDrag &drag, int row);

    // Drops.
    void drop_toBanks(DragList &list, const QMimeData &item, int bank, const QString &ownTag);
    void drop_toTopKids(const QMimeData &item);
    void drop_toLibList(const QMimeData &item, qint64 category, const QString &ownTag,
                        const DragList *list = nullptr);
    void drop_toPhantom(DragList &list, const QMimeData &item);
    void drop_toLibCat(const QMimeData &item, qint64 category);

    // The number of this run's latest drag start (0 before the first).
    quint64 dragSerial() const { return m_serial; }
    // Slots of a drop whose dumps still wait for their turn.
    int pendingDumps() const { return m_spool.waiting(); }

private:
    QImage get_DragPicture() const;
    void add_Program(const V2_program &program, bool restart);
    bool DRAG_CANCEL(const QString &tag, const QString &ownTag);
    void Drag_End();
    void add_ToPhantom();
    void Drag_End_Lib(qint64 category);
    void Drag_End_Phan();

    // Steps 2-3 of every drag start: a new drag, the record loaded from the selected rows.
    template <typename AddRow>
    void load(const DragList &list, AddRow addRow);
    // Makes the entries of a library drag's records (nothing when they are made).
    void makeEntries();
    // The name a record entry shows in the picture, made or not.
    QString entryName(qint64 i) const;
    // Steps 4-7: the item's tag and picture; false when nothing was selected.
    bool finish(QDrag &drag, const QString &tag);
    // The tag of the item when it is this run's latest drag.
    std::optional<QString> currentTag(const QMimeData &item) const;
    // A target noted by another list than the one taking the drop does not count.
    void keepTargetOf(const DragList *taker);
    // Writes the record into slots start to end of the bank: the store at once, the dumps one
    // per interval of the write spooler, not back to back, so the instrument keeps up.
    void writeSlots(int bank, int start, int end);

    // A library drag's records not made into entries yet: the category's records as they were
    // at the drag start (shared with the library until it changes) and where each dragged
    // record starts in them, in list order.
    QByteArray m_records;
    std::vector<qsizetype> m_recordAt;
    const DragList *m_targetList = nullptr;
    quint64 m_serial = 0;
    Ask m_ask;
    ProgramSpool m_spool;
};
