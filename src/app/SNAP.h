#pragma once

#include "controls/SingleWindow.h"
#include "core/app/MenuTree.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

// The "Snapshots" window: the snapshot list, one row per snapshot in list order (row r shows
// snapshot r). From it a snapshot is sent to the instrument's edit buffer, renamed, given a
// category, copied to and pasted from the program copy buffer, saved to and loaded from a
// program-list file, and the list is emptied. Created once on first use; closing only hides it.
class SNAP : public QWidget, public SingleWindow<SNAP>
{
    Q_OBJECT
public:
    // instance() makes the window on first use, which reads the snapshot file if that has not
    // happened yet and fills the list.

    // Column numbers of the list.
    enum Column { ColNo = 0, ColProgram = 1, ColCategory = 2, ColSend = 3 };
    // Tags of the contextual menu.
    enum MenuTag { TagCopy = 1, TagPaste = 2, TagRename = 3 };

    // Shows the window and brings it to the front.
    static void showSnapshots();

    ~SNAP() override;

    // Writes the three text cells of a row from the snapshot of that row.
    void SnapList(qint64 row);
    // Adds a row for the snapshot at the end of the list: every snapshot added anywhere gets
    // its row here at once (AppFileServices).
    void appendRow(qint64 index);

    QTableWidget *SnGrid() const { return m_grid; }
    QPushButton *PushFile() const { return m_pushFile; }
    QPushButton *PushEdit() const { return m_pushEdit; }
    QPushButton *PushSend() const { return m_pushSend; }
    QLabel *Stat() const { return m_stat; }
    QTimer *TimerStat() const { return m_timerStat; }

    // The current snapshot (index into the list), -1 until a row was clicked or selected.
    qint64 CurSnap = -1;
    // The row whose "Program" cell was last made editable.
    qint64 lastrow = 0;

    void SendOne();
    void ResizeMe();
    void RenameOne(const QString &text);
    void mnuCopy();
    void mnuPaste();
    void mnuRename();

    // A click in a cell; true when the click is consumed (the list then does not select).
    bool SnGrid_CellClick(int row, int column, bool contextual);
    void SnGrid_Change();
    void SnGrid_DoubleClick();
    void SnGrid_CellTextChange(int row, int column, const QString &text);
    void SnGrid_CellLostFocus();
    // The contextual menu for the current snapshot; false when there is none (no menu).
    bool SnGrid_ConstructContextualMenu(MenuNode &menu);
    void SnGrid_ContextualMenuAction(qint64 tag);
    // Builds the contextual menu and runs the choice.
    void showContextualMenu(const QPoint &globalPos);

    void PushFile_Action();
    void PushEdit_Action();
    void PushSend_Action();
    void TimerStat_Action();
    // "Clear the list" of the File menu.
    void ClearTheList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    friend SingleWindow;
    SNAP();

    void Event_Open();
    // The snapshot index of the selected row, or -1 with no row selected.
    qint64 selectedSnapshot() const;
    void markChanged();
    // Sends the snapshot into the instrument's edit buffer and says in the status line what
    // the output took: "Sent: <name>", or why it was not sent.
    void sendSnapshot(qint64 index, bool show);

    QPushButton *m_pushFile;
    QLabel *m_stat;
    QPushButton *m_pushEdit;
    QPushButton *m_pushSend;
    QTableWidget *m_grid;
    QTimer *m_timerStat;
    bool m_resized = false;
};
