#pragma once

#include <QWidget>
#include <QtGlobal>

class List_BoxClass;
class PhantomBankListClass;
class QLabel;
class QLineEdit;

// The Write Program dialog's pane that stores the edit buffer into a slot of a phantom bank.
// It keeps no program data and no selection of its own: the phantom bank store fills its two
// lists (while the dialog is active they are the store's bound pair) and records the bank and
// slot picked in them; the write is the store's. The pane is transparent.
class WritePhantomContainer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 414;
    static constexpr int DesignHeight = 488;

    explicit WritePhantomContainer(QWidget *parent = nullptr);

    // The category (0-25) the write gives the program.
    qint64 categX = 0;

    QLineEdit *sper() const { return m_sper; }
    QLabel *Label3() const { return m_label3; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Categ() const { return m_categ; }
    QLabel *Categ11() const { return m_categ11; }
    List_BoxClass *Combo_Prog() const { return m_prog; }
    PhantomBankListClass *Combo_Bank() const { return m_bank; }

    // The category chosen in the pop-up: categX and the label.
    void setCategory(qint64 category);

    // Fits the two lists to the pane's height: four bank rows, then as many whole slot rows as
    // fit directly below.
    void resizeMe();
    // Stores the edit buffer, with the typed name and categX, into the store's selected slot
    // without a question. False, with nothing written, in the factory view or without a
    // selected bank and slot.
    bool action();

    void Categ_MouseDown();
    // The store's selected slot follows this list's first selected row (-1 none) while the
    // list is the store's.
    void Combo_Prog_Change();

signals:
    // The category pop-up opens (true) and has closed (false).
    void categoryMenuOpen(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QLineEdit *m_sper;
    QLabel *m_label3;
    QLabel *m_label1;
    QLabel *m_categ;
    QLabel *m_categ11;
    List_BoxClass *m_prog;
    PhantomBankListClass *m_bank;
};
