#pragma once

#include "controls/SingleWindow.h"

#include <QDialog>
#include <QString>
#include <QtGlobal>

class QLabel;
class QLineEdit;
class QPushButton;
class V2_program;

// The Rename window: gives one program a new 20-byte name and, where the program has one, a
// new category. The caller names the target with a code and its coordinates; OK looks the
// target up again then. A modal window of which there is at most one; OK and Cancel close
// and destroy it.
//
// Codes: "SN", a snapshot (index = its position in the snapshot list); "BN", a program of the
// bank store (written to the instrument's slot); "ED", the edit buffer and "LR", the edit
// buffer's layer B (both sent to the instrument's edit buffer); "LL", an item of the program
// library (its category and position). Any other code only closes the window on OK.
class renwin : public QDialog, public SingleWindow<renwin, WhenMade::Shown>
{
    Q_OBJECT
public:
    // The program command "rename a bank slot" (ModPop::ProgramListMenu RenameSlot): the window
    // on that slot; a bank or program out of range does nothing.
    static void renameBankProgram(qint64 bank, qint64 program);

    ~renwin() override;

    // Prepares the window for a program: "SN" (bank 0, number = snapshot index), "BN" (bank
    // slot), "ED" (edit buffer) or "LR" (the edit buffer's layer B, no category).
    void Set_Rename(V2_program &program, qint64 bank, qint64 number, const QString &code);
    // Prepares the window for the library item at position item of the category ("LL"): its
    // name, no category.
    void Set_RenameLib(qint64 category, qint64 item, const QString &code);

    QString Typex() const { return m_typex; }
    qint64 BankX() const { return m_bankX; }
    qint64 ProgX() const { return m_progX; }
    qint64 categX() const { return m_categX; }

    QPushButton *PushButton1() const { return m_cancel; } // "Cancel"
    QPushButton *PushButton2() const { return m_ok; }     // "OK"
    QLineEdit *EText() const { return m_text; }
    QLabel *Categ() const { return m_categ; }
    QLabel *Categ1() const { return m_categ1; }

    void PushButton2_Action(); // OK
    void PushButton1_Action(); // Cancel
    // A mouse-down on either category label: the category menu, whose choice waits for OK.
    void Categ_MouseDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend SingleWindow;
    explicit renwin(QWidget *parent = nullptr);

    void categoryChosen(qint64 category);
    void applyCategColour();
    void renameSnapshot(const QString &text);
    void renameBankProgram(const QString &text);
    void renameEditBuffer(const QString &text);
    void renameLayerB(const QString &text);
    void renameLibraryItem(const QString &text);

    QPushButton *m_cancel;
    QPushButton *m_ok;
    QLineEdit *m_text;
    QLabel *m_categ;
    QLabel *m_categ1;

    QString m_typex;
    qint64 m_bankX = 0;
    qint64 m_progX = 0;
    qint64 m_categX = 0;
};
