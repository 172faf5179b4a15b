#pragma once

#include <QColor>
#include <QWidget>
#include <QtGlobal>

class QLabel;
class QLineEdit;
class QTableWidget;

// What the two panes of the Write Program dialog share: the design size, the name field sper,
// the fixed labels, the category label with its pop-up and the chosen category, and the fitting
// of the bank list and the slot list below it to the pane's height. The pane is transparent:
// the dialog paints the background through it.
class WritePane : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 414;
    static constexpr int DesignHeight = 488;

    // The category (0-25) the write gives the program.
    qint64 categX = 0;

    QLineEdit *sper() const { return m_sper; }
    QLabel *Label3() const { return m_label3; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Categ() const { return m_categ; }
    QLabel *Categ11() const { return m_categ11; }

    // The category chosen in the pop-up: categX and the label.
    void setCategory(qint64 category);

    // Fits the two lists to the pane's height: four bank rows, then as many whole slot rows as
    // fit directly below.
    void resizeMe();

    void Categ_MouseDown();

signals:
    // The category pop-up opens (true) and has closed (false).
    void categoryMenuOpen(bool open);

protected:
    // The colours of each pane's own controls and the top of its "Destination:" label.
    struct Look
    {
        QColor nameText;
        QColor nameBack;
        QColor categoryLabel;
        QColor destinationLabel;
        int destinationTop;
    };

    WritePane(QWidget *parent, const Look &look);

    // The pane's bank list and slot list, fitted by resizeMe.
    void setLists(QTableWidget *bank, QTableWidget *prog);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    QLineEdit *m_sper;
    QLabel *m_label3;
    QLabel *m_label1;
    QLabel *m_categ;
    QLabel *m_categ11;

private:
    QTableWidget *m_bankList = nullptr;
    QTableWidget *m_progList = nullptr;
};
