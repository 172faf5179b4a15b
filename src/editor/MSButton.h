#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// A tab button of the MIDI Setup window: a silver skin (a left piece and a 10-pixel right piece)
// with its caption centred on it, darker while the mouse button is held on it. A release over
// the button raises Changed. It keeps no selected look: the tab of the page on show looks like
// the others.
class MSButton : public QWidget
{
    Q_OBJECT
public:
    explicit MSButton(QWidget *parent = nullptr);

    qint64 CommandFlag = 0; // the owner's tag; nothing reads it
    QImage BackG;           // held, never drawn
    qint64 Style = 0;       // 16 or 18 chooses the skin pair; any other value draws nothing
    qint64 FontSize = 12;   // with topOffset, the caption's baseline (the text size stays 11)
    QString Caption;
    bool Down = false; // from a press on the button until the release
    QColor ForeColor{0, 0, 0};
    qint64 topOffset = 2;

    // The control's opening: the caption colour, its offset and the pressed look go back to
    // black, 0 and up, then OpenMe is raised.
    void Open();
    void SetCaption(const QString &text);
    void PaintMe(QPainter &g);
    void Clicked();
    void reDraw(bool erase = false);

    // The skin pieces of a style (null pictures for any other style).
    static QImage LeftPiece(qint64 style);
    static QImage RightPiece(qint64 style);
    // Where the caption starts: centred, truncated toward zero, negative when it is wider.
    int CaptionX() const;

signals:
    void OpenMe();
    void Changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
