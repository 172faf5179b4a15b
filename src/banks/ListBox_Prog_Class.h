#pragma once

#include <QList>
#include <QStringList>
#include <QTableView>

#include <functional>

// The bank manager's list of the current bank: 128 rows, row r standing for the slot
// (Program_Module::Cur_SBn, r) and drawn from the bank store when it is painted, so another
// bank or a changed slot needs only a repaint. A click acts on the row: program selection, or
// an audition (the slot's program sent as the instrument's edit buffer) when the owner's
// isAUTO says so. A double-click renames the slot; a contextual click offers Copy, Paste,
// Rename and Initialize for the selected rows. Paste and Initialize write through the Send
// window after its question.
//
// While Declarations::GONOT is set, a selection change does nothing: an owner that sets the
// selection from code sets it first.
class ListBox_Prog_Class : public QTableView
{
    Q_OBJECT
public:
    explicit ListBox_Prog_Class(QWidget *parent = nullptr);
    ~ListBox_Prog_Class() override;

    static constexpr int Rows = 128;

    // The owner's answers; one left empty answers false or 0.
    std::function<bool()> isAUTO;
    std::function<void()> OpenMe;
    std::function<int()> getParentLeft;
    std::function<int()> getParentTop;

    int ListCount() const;
    // The row the single-row commands act on: the current row when it is selected, else the
    // first selected row; -1 when none is selected.
    int ListIndex() const;
    int RowHeight() const;
    void setRowHeight(int height);

    // Opens the list once (on the first show or the first call): OpenMe, the row height of the
    // view mode, then the 128 rows.
    void Event_Open();
    // Selection or audition of the row; nothing for a row below 0, an empty list or while
    // Declarations::GONOT is set. Program_Module::Cur_SPr becomes the row.
    void Action(int row);
    // The selected rows, ascending.
    QList<int> get_Selected() const;
    // True when a row is selected.
    bool assertSelected() const;
    void RefreshMe();
    // The context menu at (x, y) of the list; false (and no menu) when no row is selected.
    bool PopUp(int x, int y);
    // The menu's nine places: 0 "Copy: ", 1 "Paste: ", 2 "Rename: ", 3 "Initialize: " (an
    // empty place is not shown).
    QStringList PopUpItems() const;

    void EXE_CopyFromBank();
    void EXE_PasteToBank();
    void EXE_RenameProgram();
    void EXE_InitializeInBank();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    class Model;
    class Painter;
    void Event_Change();
    QString slotText(int row) const;

    Model *m_model;
    bool m_opened = false;
    int m_refresher = 0;
    int m_viewModeListener = 0;
};
