#pragma once

#include <QImage>
#include <QWidget>

// The morph graph's canvas: shows its picture PPP, into which the generator draws the graph.
class MorphScreenClass : public QWidget
{
    Q_OBJECT

public:
    explicit MorphScreenClass(QWidget *parent = nullptr);

    QImage PPP;

    // Places and sizes the canvas and gives it a new blank picture of that size.
    void setBounds(int left, int top, int width, int height);

protected:
    void paintEvent(QPaintEvent *event) override;
};
