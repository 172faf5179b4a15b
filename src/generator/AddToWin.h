#pragma once

#include "controls/SingleWindow.h"
#include "core/model/V2_program.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Add To Librarian": files a copy of a program in a library category under a typed name. One
// dialog for the run, not modal, floating in front of the other windows; a further request
// fills it anew. OK appends the copy to the end of the chosen category through the bank
// manager's library list; Cancel only closes. Return presses OK; Escape does nothing.
class AddToWin : public QDialog, public SingleWindow<AddToWin, WhenMade::Shown>
{
    Q_OBJECT

public:

    // The copy being filed and its library category (0-25).
    V2_program ATL;
    qint64 categX = 0;

    // Takes a copy of the program, shows its name and category, and shows the dialog centred.
    void AddToLib(const V2_program &program);
    // The category pop-up: the named library categories; a choice becomes categX.
    void PopCatAP();

    QPushButton *PushButton1() const { return m_cancel; }
    QPushButton *PushButton2() const { return m_ok; }
    QLabel *SText() const { return m_sText; }
    QLineEdit *EText() const { return m_eText; }
    QLabel *Categ() const { return m_categ; }
    QLabel *Categ1() const { return m_categ1; }

    void PushButton1_Action();
    void PushButton2_Action();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend SingleWindow;
    explicit AddToWin(QWidget *parent = nullptr);
    void showCategory();

    QPushButton *m_cancel = nullptr;
    QPushButton *m_ok = nullptr;
    QLabel *m_sText = nullptr;
    QLineEdit *m_eText = nullptr;
    QLabel *m_categ = nullptr;
    QLabel *m_categ1 = nullptr;
};
