#pragma once

#include "core/app/MenuTree.h"

#include <QString>
#include <QWidget>

class QPainter;

// The global MIDI channel box of the MIDI Setup window: a black box with a grey frame showing
// "All Channels" or "Channel n" beside a down arrow. A press pops up the 17 channels; the
// choice is raised as Changed (0 all channels, 1-16) and then shown. SetChannel only shows.
class MChannelClass : public QWidget
{
    Q_OBJECT
public:
    explicit MChannelClass(QWidget *parent = nullptr);

    QString Cap;

    // The control's opening: OpenMe, then it sizes itself to 110 x 18.
    void Open();
    // Shows "All Channels" for 0, otherwise "Channel " and the number as it is; raises nothing.
    void SetChannel(qint64 channel);
    // Pops the channel menu up at the mouse and handles the choice.
    void PopChan();
    // The down arrow, its top-left corner at (x, y), in the painter's pen colour.
    static void DrawArrDown(QPainter &g, int x, int y);
    void reDraw(bool erase = false);
    void PaintMe(QPainter &g);

    // The menu PopChan offers: "All Channels" (tag 100), then "Channel 1" to "Channel 16"
    // (tags 101-116).
    static MenuNode ChannelMenu();

signals:
    void OpenMe();
    void Changed(qint64 channel);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
