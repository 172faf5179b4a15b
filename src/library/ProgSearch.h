#pragma once

#include "controls/SingleWindow.h"

#include <QDialog>

class QLabel;
class QlbBut;
class VIMSearchCombo;

// The "Search" window: a program of the eight banks found by its name. Typing a whole name
// (completed from the list) or picking one selects that program on the instrument and shows
// its slot and name. One window at most; closing it destroys it, so the next opening builds a
// new list from the bank store.
class ProgSearch : public QDialog, public SingleWindow<ProgSearch>
{
    Q_OBJECT
public:
    // instance() makes the window (its list filled) when none is open; the caller shows it.

    // Shows the window and brings it to the front: the main window's Edit > Search, the banks
    // panel's SEARCH button and the bank manager's Bank > Search.
    static void ShowMe();

    ~ProgSearch() override;

    QlbBut *ButSend() const { return m_ButSend; }
    QLabel *STAT() const { return m_STAT; }
    VIMSearchCombo *SearchBox_prg() const { return m_SearchBox_prg; }

    void SearchBox_prg_FOUND(int bank, int program, const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend SingleWindow;
    explicit ProgSearch(QWidget *parent = nullptr);
    QlbBut *m_ButSend;
    QLabel *m_STAT;
    VIMSearchCombo *m_SearchBox_prg;
};
