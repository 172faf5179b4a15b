#pragma once

#include "phantom/WritePane.h"

class List_BoxClass;
class PhantomBankListClass;

// The Write Program dialog's pane that stores the edit buffer into a slot of a phantom bank.
// It keeps no program data and no selection of its own: the phantom bank store fills its two
// lists (while the dialog is active they are the store's bound pair) and records the bank and
// slot picked in them; the write is the store's.
class WritePhantomContainer : public WritePane
{
    Q_OBJECT
public:
    explicit WritePhantomContainer(QWidget *parent = nullptr);

    List_BoxClass *Combo_Prog() const { return m_prog; }
    PhantomBankListClass *Combo_Bank() const { return m_bank; }

    // Stores the edit buffer, with the typed name and categX, into the store's selected slot
    // without a question. False, with nothing written, in the factory view or without a
    // selected bank and slot.
    bool action();

    // The store's selected slot follows this list's first selected row (-1 none) while the
    // list is the store's.
    void Combo_Prog_Change();

private:
    List_BoxClass *m_prog;
    PhantomBankListClass *m_bank;
};
