#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// A drawn status line kept in its own picture. A plain caption is drawn in the label's size,
// colours and weight on its background colour; a transmitted or received parameter change is
// drawn as a bold white line (index, NRPN and value) over a smaller line with the parameter's
// caption, on the panel texture. Before InitializeMe it has no picture and draws nothing.
class StatusLabel : public QWidget
{
    Q_OBJECT
public:
    explicit StatusLabel(QWidget *parent = nullptr);

    QString xCaption;
    QString TextFont;        // kept only: every drawing uses "System"
    qint64 FontSize = 0;     // size of a plain caption and its baseline offset
    QColor ForeColor{0, 0, 0};
    bool Bold = false;
    qint64 Justif = 0;       // kept only: text always starts at x 2
    qint64 OffsetTop = 0;
    qint64 CommandFlag = 0;
    QColor BackColor{0, 0, 0};
    QImage PPP;              // the picture, made by InitializeMe at the size of that moment

    void InitializeMe(const QString &caption, const QString &textFont, qint64 fontSize, QColor foreColor, bool bold,
                      qint64 justif, QColor backColor);
    void Caption(const QString &text);
    void CaptionTRN(qint64 nrpn, qint64 value);
    void CaptionREC(qint64 nrpn, qint64 value);
    // Moves and sizes the control; the picture keeps the size it was made with.
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);
    void reDraw(bool erase = false);

    // The two lines shown for a parameter change.
    struct Lines
    {
        QString first;
        QString second;
    };
    static Lines TransmittedLines(qint64 nrpn, qint64 value);
    static Lines ReceivedLines(qint64 nrpn, qint64 value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawTwoLines(const Lines &lines);
};
