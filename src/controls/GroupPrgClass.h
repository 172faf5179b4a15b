#pragma once

#include "core/model/ProgramLayout.h"

#include <QString>
#include <QWidget>

class QPainter;

// A one-line box pointing at one stored program: "U1 5"-style bank and number
// text and the program's name. The wheel steps through the programs across
// banks; a click toggles the highlight.
class GroupPrgClass : public QWidget {
    Q_OBJECT
public:
    explicit GroupPrgClass(QWidget *parent = nullptr);

    static constexpr qint64 BankCount = ProgramLayout::Banks; // U1-U4, F1-F4
    static constexpr qint64 ProgramsPerBank = ProgramLayout::ProgramsPerBank;

    qint64 GroupType = 0; // the owner's tag, never read here
    qint64 gBank = 0;
    qint64 gProg = 0;
    bool Selected = false;

    // Draws the bank and number and the program's whole name. The texts are 10 pixels high, so
    // that a name of the full 20 letters shows whole beside the bank and number in the 160
    // pixels of a box: a wide one is narrowed a little (to about nine tenths for capitals such
    // as "MASSIVE WOBBLE DRONE").
    void PaintMe(QPainter &g);
    // Shows bank and program and, when raise is true, raises Changed(flag).
    // A bank outside 0-7 or a program outside 0-127 is refused: nothing changes
    // and false is answered.
    bool SelectItem(qint64 bank, qint64 program, bool raise, bool flag);
    // Moves by step programs; leaving a bank lands on the last program of the
    // previous bank or the first of the next. Nothing happens past U1 1 or F4 127.
    void Increment(qint64 step);
    // "U1 5", "U2 105", "F1 400", "F4 827": the bank within its kind and bank x 100 + program.
    QString get_BankProg() const;
    static QString BankProgText(qint64 bank, qint64 program);
    void SetSelected(bool flag);
    void reDraw(bool erase = false);

signals:
    void Changed(bool flag);
    void SelectChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
