#pragma once

#include "controls/DrawnMouseArea.h"

#include <QImage>
#include <QString>

// A drawn vertical wheel: the track picture "SliderVBlue.bmp" with the thumb "ThumbBlue.bmp" at
// the place of Value. A drag moves the thumb (its top edge 10 pixels above the pointer) and
// raises ValueChanged when the value shown changes; the owner reads Value and sends the message.
// CntType 30 is a modulation wheel, which starts at Min and stays where it is left; 31 a pitch
// wheel, which starts at the centre 64 (its owner puts it back there on release). Keys and the
// mouse wheel are not used; the release reaches the owner as MouseUp.
class ParameterP : public DrawnMouseArea
{
    Q_OBJECT
public:
    static constexpr qint64 ModulationWheel = 30;
    static constexpr qint64 PitchWheel = 31;
    static constexpr qint64 PitchCentre = 64;

    explicit ParameterP(QWidget *parent = nullptr);

    qint64 Value = 0;
    qint64 Min = 0;
    qint64 Max = 0;
    QString Caption;
    qint64 CntType = ModulationWheel;
    QImage BUFF;

    // Prepares the wheel once its owner has set Min, Max and CntType: nothing shown yet, Value at
    // Min, the picture at the laid-out size, the control at the track's size, the range set (a
    // pitch wheel then shows 64). Raises nothing.
    void Open();
    // Sets the range and the value units per pixel of thumb travel; a pitch wheel goes to 64.
    void SetMinMax(qint64 min, qint64 max);
    // Sets Value, not clamped; a value that is not negative and not the one shown is shown.
    // Raises nothing.
    void SetValue(qint64 v);
    void reDraw(bool erase = false);
    // Draws the track and the thumb into the picture.
    void PaintBUFF();

    // The value shown (-99 before anything was).
    qint64 shownValue() const { return mValue; }
    float range() const { return Range; }
    // The value a drag at row y gives (x plays no part).
    qint64 valueAt(qint64 y) const;

    // The mouse, in control coordinates.
    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);

signals:
    void ValueChanged();
    void MouseUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void releaseAt(QPoint at) override;

private:
    qint64 mValue = -99;
    float Range = 1.0f;
};
