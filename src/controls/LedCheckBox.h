#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

// The on/off LED check box: a LED picture, lit while Value is true, with an
// optional one-line caption right of it. A press anywhere flips Value, asks
// for a repaint and then emits Clicked. The three classes below differ only
// in what they paint behind the LED and whether they offer SetCaption.
class LedCheckBox : public QWidget {
    Q_OBJECT
public:
    bool Value = false;
    qint64 GroupType = 0; // the owner's tag, never read here
    QString Caption;      // empty: LED only
    QColor fcolor;        // caption colour
    qint64 tSize = 11;    // caption size

    // Stores on and asks for a repaint; emits nothing.
    void SetValue(bool on);
    // Asks for a repaint of the whole control later.
    void reDraw(bool erase = false);
    // Paints the whole control into g.
    void PaintMe(QPainter &g);

signals:
    void Clicked();
    void OpenMe();

protected:
    LedCheckBox(QWidget *parent, QColor captionColour);
    virtual void PaintBackground(QPainter &g) = 0;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool opened_ = false;
};

// Paints the panel texture behind LED and caption.
class LedCheckClass : public LedCheckBox {
    Q_OBJECT
public:
    explicit LedCheckClass(QWidget *parent = nullptr);
    void SetCaption(const QString &text);

protected:
    void PaintBackground(QPainter &g) override;
};

// Paints nothing behind LED and caption: the owner shows through.
class GF_CheckClass : public LedCheckBox {
    Q_OBJECT
public:
    explicit GF_CheckClass(QWidget *parent = nullptr);
    void SetCaption(const QString &text);

protected:
    void PaintBackground(QPainter &g) override;
};

// Fills its rectangle with 0x282828 behind LED and caption.
class LedCheckClassLb : public LedCheckBox {
    Q_OBJECT
public:
    explicit LedCheckClassLb(QWidget *parent = nullptr);

protected:
    void PaintBackground(QPainter &g) override;
};
