#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// A one-line drawn label. Opaque: the caption centred on BackColor, painted
// from the label's own picture PPP. Transparent: the caption drawn at x 2
// straight onto the owner, no background.
class SimpleLabel : public QWidget {
    Q_OBJECT
public:
    explicit SimpleLabel(QWidget *parent = nullptr);

    QString TextFont;
    qint64 FontSize = 0; // also places the baseline at FontSize + 1
    QColor ForeColor{0, 0, 0};
    bool Bold = false;
    QColor BackColor{0, 0, 0};
    QImage PPP;
    QString xCaption;
    bool Transp = false;

    // Sets the look and shows caption. `unused` is accepted and ignored.
    void InitializeMe(const QString &caption, const QString &font, qint64 size, bool bold, qint64 unused,
                      QColor back, QColor fore, bool transparent);
    // Stores text, rebuilds PPP and asks for a repaint.
    void Caption(const QString &text);
    // Draws PPP at (0, 0) at its own size.
    void PaintMe(QPainter &g);
    // Asks for a repaint of the whole label later.
    void reDraw(bool erase = false);
    // Moves and sizes the label and gives it a new, empty PPP; no repaint.
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont CaptionFont() const;
};
