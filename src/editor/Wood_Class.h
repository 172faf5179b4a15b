#pragma once

#include <QWidget>

class QPainter;

// One wooden side cheek of the main window: 33 pixels wide, as tall as the window, painting the
// wood grain and nothing else. The left cheek keeps woodType 0; any other woodType makes it the
// right cheek, which stands at the window's right edge and paints the right-hand grain.
class Wood_Class : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 33;
    static constexpr int DesignHeight = 740;

    explicit Wood_Class(QWidget *parent = nullptr);

    // 0 left, anything else right.
    int woodType = 0;

    // Paints the grain (stretched to the cheek's height) when the cheek is visible.
    void PaintMe(QPainter &g);
    // Places and sizes the cheek after the main window's content area: top 0, left 0 or the
    // area's width - 33, 33 wide, as high as the area.
    void ScaleMe();
    // Asks for a repaint of the whole cheek; the flag asks for the background to be erased.
    void reDraw(bool erase);

protected:
    void paintEvent(QPaintEvent *event) override;
};
