#pragma once

#include "phantom/WritePane.h"

class List_BoxClass;

// The Write Program dialog's pane that writes the edit buffer into a slot of one of the
// instrument's eight banks. The user types the name into sper, picks the category from the
// pop-up of the Categ label and picks a bank row (Combo_BNK, banks 0-7) and a slot row
// (Combo_PRG, programs 0-127 of that bank).
class WriteProgContainer : public WritePane
{
    Q_OBJECT
public:
    explicit WriteProgContainer(QWidget *parent = nullptr);

    List_BoxClass *Combo_BNK() const { return m_bank; }
    List_BoxClass *Combo_PRG() const { return m_prog; }

    // Selects a bank row (-1 or a bank without a row: none) and a slot row likewise.
    void selectBank(qint64 bank);
    void selectProgram(qint64 program);

    // The write: the edit buffer takes the typed name and categX, is stored into the selected
    // slot of the bank store and sent there as a program dump; the bank's lists are redrawn and
    // the edit buffer shown again. Without a selected bank row or slot row nothing is written
    // and false comes back.
    bool Action();

    void Combo_BNK_Change();

private:
    List_BoxClass *m_bank;
    List_BoxClass *m_prog;
};
