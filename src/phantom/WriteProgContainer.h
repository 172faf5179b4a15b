#pragma once

#include <QWidget>
#include <QtGlobal>

class List_BoxClass;
class QLabel;
class QLineEdit;

// The Write Program dialog's pane that writes the edit buffer into a slot of one of the
// instrument's eight banks. The user types the name into sper, picks the category from the
// pop-up of the Categ label and picks a bank row (Combo_BNK, banks 0-7) and a slot row
// (Combo_PRG, programs 0-127 of that bank). The pane is transparent: the dialog paints the
// background through it.
class WriteProgContainer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 414;
    static constexpr int DesignHeight = 488;

    explicit WriteProgContainer(QWidget *parent = nullptr);

    // The category (0-25) the write gives the program.
    qint64 categX = 0;

    QLineEdit *sper() const { return m_sper; }
    QLabel *Label3() const { return m_label3; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Categ() const { return m_categ; }
    QLabel *Categ11() const { return m_categ11; }
    List_BoxClass *Combo_BNK() const { return m_bank; }
    List_BoxClass *Combo_PRG() const { return m_prog; }

    // The category chosen in the pop-up: categX and the label.
    void setCategory(qint64 category);
    // Selects a bank row (-1 or a bank without a row: none) and a slot row likewise.
    void selectBank(qint64 bank);
    void selectProgram(qint64 program);

    // Fits the two lists to the pane's height: four bank rows, then as many whole slot rows as
    // fit directly below.
    void resizeMe();
    // The write: the edit buffer takes the typed name and categX, is stored into the selected
    // slot of the bank store and sent there as a program dump; the bank's lists are redrawn and
    // the edit buffer shown again. Without a selected bank row or slot row nothing is written
    // and false comes back.
    bool Action();

    void Categ_MouseDown();
    void Combo_BNK_Change();

signals:
    // The category pop-up opens (true) and has closed (false).
    void categoryMenuOpen(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyCategColour();

    QLineEdit *m_sper;
    QLabel *m_label3;
    QLabel *m_categ11;
    QLabel *m_categ;
    QLabel *m_label1;
    List_BoxClass *m_bank;
    List_BoxClass *m_prog;
};
