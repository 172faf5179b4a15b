#pragma once

#include "controls/SingleWindow.h"

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The Program Bank Names window: the program names of one bank, of the four user banks or of
// the four factory banks as plain text, each row optionally with the program's number before
// it and its category after it. The text can be edited in place and copied to the clipboard.
// It reads the bank store and sends and writes nothing. One window at most; OK and the close
// box close and destroy it, so the next opening starts afresh.
class BankPreview : public QWidget, public SingleWindow<BankPreview>
{
    Q_OBJECT
public:
    // Shows the one window (created when none is open) and brings it to the front: the opener
    // of the File menu item "Program Bank Names", in the main window and the bank manager.
    static void showWindow();

    ~BankPreview() override;

    QPushButton *oks() const { return m_oks; }
    QPushButton *scl() const { return m_scl; }
    QPlainTextEdit *EditField1() const { return m_EditField1; }
    // Bank button 0-7 (0-3 U1-U4, 4-7 F1-F4); nullptr for any other index.
    QPushButton *pBut(int index) const;
    QPushButton *QlbButU() const { return m_QlbButU; }
    QPushButton *QlbButF() const { return m_QlbButF; }
    QCheckBox *CheckB_num() const { return m_CheckB_num; }
    QCheckBox *CheckB_cat() const { return m_CheckB_cat; }

    // The text of bank 0-7 as the check boxes ask for it now: a heading, an empty line and one
    // row per program, every line ending in "\n". Reading a category puts 0 into a slot whose
    // stored category is above 25.
    QString PrintBank(int bank) const;

    void pBut_Action(int index);
    void QlbButU_Action();
    void QlbButF_Action();
    void CheckB_cat_Action();
    void scl_Action();
    void oks_Action();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend SingleWindow;
    explicit BankPreview(QWidget *parent = nullptr);
    void Event_Open();
    // The text of four banks from `first` on, each followed by two line ends.
    QString fourBanks(int first) const;

    QPushButton *m_oks = nullptr;
    QPushButton *m_scl = nullptr;
    QPlainTextEdit *m_EditField1 = nullptr;
    std::array<QPushButton *, 8> m_pBut{};
    QPushButton *m_QlbButU = nullptr;
    QPushButton *m_QlbButF = nullptr;
    QCheckBox *m_CheckB_num = nullptr;
    QCheckBox *m_CheckB_cat = nullptr;
};
