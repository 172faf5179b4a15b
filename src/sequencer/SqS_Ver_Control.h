#pragma once

#include <QImage>
#include <QWidget>
#include <QtGlobal>

// The note ruler left of the note surface: a vertical piano keyboard, one 10-pixel row per note
// (note 127 on top), every C named. It scrolls with the surface and takes no mouse input.
class SqS_Ver_Control : public QWidget
{
    Q_OBJECT
public:
    explicit SqS_Ver_Control(QWidget *parent = nullptr);

    qint64 pTop = 0;
    QImage PANEL_L; // the whole ruler, 60 x 1280, built once

    void SetPosition(qint64 track, qint64 top, bool redraw);
    // Width to whole 30-pixel steps, height to whole rows, back to the top; no repaint.
    void ResizeVerCnt(qint64 width, qint64 height);
    void reDraw(bool erase);
    qint64 Max_VER() const;

    // One octave of the keyboard, 27 x 120, C at the bottom.
    static QImage SeqKeyImg();

signals:
    void ValueChanged();
    void PositionChanged(qint64 top);
    void SetMaxArea(qint64 max);
    void Draw_Mode_Change(qint64 mode);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setTOP(qint64 top);
    void Make_List();
};
