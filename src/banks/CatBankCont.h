#pragma once

#include <QWidget>

// The category view of the banks view: the programs of the bank store listed by category or
// by bank. Its lists come with their own window work; for now it is an empty dark area that
// the banks view places, sizes and shows.
class CatBankCont : public QWidget
{
    Q_OBJECT
public:
    explicit CatBankCont(QWidget *parent = nullptr);

    // The category the view's category pop-up changes; the banks view sets 0.
    int CatToChange = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
};
