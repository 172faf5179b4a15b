#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QtGlobal>

class QPainter;

// One drawn control of the global settings panel: a knob, a value box or an LED switch. Not a
// widget: it draws itself into a picture of its own, which the panel copies into its buffer,
// and the panel passes it presses, drags, releases and wheel turns in its own coordinates.
// A gesture never changes the shown value directly: the clamped value goes to
// Global_Module::SendGlobalChange, which sets it back through the panel and then sends it.
class VirMainCont
{
public:
    // Control types of the global table.
    static constexpr qint64 ValueBox = 0;  // the value text in a label box; a click opens the value menu
    static constexpr qint64 LedSwitch = 1; // an LED with the caption at its right; toggles 0 and 1
    static constexpr qint64 Knob = 3;      // a film-strip knob with the value over it, the caption below

    // Only the top 18 pixels of a value box take a click; the LED of a switch is left of x 25.
    static constexpr int ValueBoxClickHeight = 18;
    static constexpr int LedClickWidth = 25;
    // The knob's travel: 290 degrees from 35 degrees (straight down = 0, clockwise), 61 frames of
    // 4.8 degrees.
    static constexpr float KnobTravel = 290.0f;
    static constexpr float KnobStartAngle = 35.0f;

    // Stores the global's description. A width or height below 1 stores nothing (the control
    // stays invisible). Draws nothing: the first setValue does.
    void InitializeMe(qint64 index, qint64 group, const QString &caption, qint64 left, qint64 top, qint64 width,
                      qint64 height, qint64 min, qint64 max, qint64 type, qint64 param, qint64 nrpn);

    // Shows a value: stores it clamped to Min-Max, takes the text of the value passed (not of the
    // clamped one), redraws the picture; with send, hands the value passed on as a change.
    void setValue(qint64 value, bool send);

    // Copies the picture to (Left, Top) of g when the control is visible.
    void GetImage(QPainter &g) const;

    // Mouse, in the control's coordinates. MouseDown tells whether the drag and the release of
    // this press are wanted. MouseWheel takes the wheel delta (positive toward the user).
    bool MouseDown(qint64 x, qint64 y);
    void MouseDrag(qint64 x, qint64 y);
    void MouseUp(qint64 x, qint64 y);
    bool MouseWheel(qint64 delta);

    // The knob frame (0-60) of a value.
    qint64 GetValueK(qint64 value) const;
    // The value offset (0 to Max - Min) of a pointer at (x, y) turning a knob about (c, c);
    // -1 when the pointer is on the pivot, where the angle has no value.
    qint64 KnobImg_Turn(qint64 x, qint64 y, qint64 c) const;

    // Clamps chValue and, when it differs from the shown value, hands it on as a change.
    void Send_Change();

    // Redraws the picture from the value.
    void Paint();

    const QImage &picture() const { return ImageX; }
    QRect rect() const;

    qint64 KnobIndex = 0;
    qint64 Y_onMouseDown = 0;
    qint64 X_onMouseDown = 0;
    qint64 Range = 0;
    bool DragOn = false;
    bool DownOn = false;
    qint64 CntType = 0;
    QString xCaption;
    QString Caption;
    qint64 Param = 0;
    qint64 xValue = 0;
    // The last request: 1 a change sent, 99 a value menu asked for.
    qint64 CallType = 0;
    qint64 xIndex = 0;
    qint64 chValue = 0;
    qint64 Min = 0;
    qint64 Max = 0;
    float mLeft = 0;
    float mTop = 0;
    float mWidth = 0;
    float mHeight = 0;
    qint64 bValue = 0;
    qint64 Left = 0;
    qint64 Top = 0;
    qint64 Width = 0;
    qint64 Height = 0;
    bool Visible = false;
    qint64 NRPN = 0;
    qint64 Group = 0;
    // Added to Left and Top where the background is taken from the panel texture.
    qint64 ParentTop = 0;
    qint64 ParentLeft = 0;
    bool NoCap = false;

private:
    void PaintCnt();
    void PaintCap();
    void Draw_Knob();
    void Draw_Label();
    void drawBackground(QPainter &p, qint64 sourceLeft, qint64 sourceTop);

    QImage ImageX;
};
