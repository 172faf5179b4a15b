#pragma once

#include <QWidget>
#include <QtGlobal>

class QPainter;

// The box where the step header meets the note ruler: holds a draw mode and paints a dark
// rectangle; a click changes nothing.
class SqS_Mode_Control : public QWidget
{
    Q_OBJECT
public:
    explicit SqS_Mode_Control(QWidget *parent = nullptr);

    qint64 Draw_Mode = 1;

    void Seq_SelectPenMode(qint64 mode);
    void PopDrawMode();
    void DrawSelectMode(QPainter &g);
    void Action();
    void reDraw(bool erase);

signals:
    void Draw_Mode_Change(qint64 mode);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
