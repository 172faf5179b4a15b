#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

// The credits box of the intro and About panel: "Special thanks to:", then what the program is
// built with, each with its licence, in a short list that scrolls upward over
// the piece of the splash picture lying under the box, one step per tick of the panel's timer.
// Everything is drawn into the off-screen picture CRPIC, which the paint event copies out.
class CreditClass : public QWidget
{
    Q_OBJECT
public:
    explicit CreditClass(QWidget *parent = nullptr);

    QImage CRPIC;    // the box's picture, its width x height
    int CR = 0;      // scroll offset in pixels; 0 shows the list from its start
    QStringList NSS; // the credit lines

    // Pixels the list moves up per tick, and where line `index` has its baseline at offset `cr`.
    static constexpr int ScrollStep = 3;
    static constexpr int TextLeft = 10;
    static int LineBaseline(int index, int cr) { return 16 * index + 25 - cr; }

    // The credit lines, built anew on each call.
    static QStringList GetCredits();

    // A new picture of the box's current size holding the splash background from (x, y) of the
    // splash picture, without text.
    void InitCredit(int x, int y);
    // One tick: redraw, then repaint.
    void FireImg();
    // Redraws the picture for the current offset, then advances the offset.
    void MakeCredit();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void DrawBackground(int x, int y);
};
