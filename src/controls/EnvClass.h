#pragma once

#include "controls/DrawnMouseArea.h"

#include <QImage>
#include <QWidget>

#include <array>

class QPainter;

// The envelope editor of a layer panel: attack, decay, sustain and release as
// a graph of five points, drawn into its own picture. Dragging the attack,
// decay or release handle sideways changes that time; dragging the decay
// handle up or down changes the sustain level. Each step of a drag is sent
// through ModuleNew::SendParamChange; the program model then calls SetValue
// back, which redraws the graph.
class EnvClass : public DrawnMouseArea {
    Q_OBJECT
public:
    explicit EnvClass(QWidget *parent = nullptr);

    std::array<bool, 11> Box{};       // point i has a handle
    qint64 CurrentX = 0;              // press that grabbed a handle
    qint64 CurrentY = 0;
    bool Down = false;                // a handle is held (the graph shows its values)
    qint64 DownIndex = 0;             // the held point
    bool DragOn = false;
    qint64 DValX = 0;                 // held point's time value and stored level at the press
    qint64 DvalY = 0;
    qint64 EHeight = 0;               // the graph picture: size and place in the control
    qint64 Eleft = 0;
    qint64 ETop = 0;
    qint64 EWidth = 0;
    bool HasGrid = false;             // plain look: grid
    bool HasMidGrid = false;          // plain look: green middle line
    qint64 MaxX = 0;                  // largest dragged time value
    qint64 MaxY = 0;                  // level range
    qint64 MinY = 0;
    qint64 NumberOfLines = 0;         // lines from point 0 to NumberOfLines + 1
    qint64 offset = 0;                // stored level + offset = parameter value
    float Scale = 0.0f;               // pixels per parameter unit
    std::array<bool, 13> SkipY{};     // the level of point i cannot be dragged
    QImage SLF;                       // the graph picture
    std::array<qint64, 13> ValueX{};  // time value of point i
    std::array<qint64, 13> ValueY{};  // stored level of point i
    std::array<qint64, 13> XX{};      // point i in the graph picture
    qint64 xxx = 0;                   // last drag position handled, per axis
    std::array<qint64, 13> YY{};
    qint64 yyy = 0;
    QImage SLFbk;                     // background of the graph
    bool HasBk = false;               // background look (else plain look)
    float ScaleWN = 0.0f;             // zoom of the graph on the control
    qint64 Par1 = 0, Par2 = 0, Par3 = 0, Par4 = 0;         // attack, decay, sustain, release
    qint64 NRPN1 = 0, NRPN2 = 0, NRPN3 = 0, NRPN4 = 0;

    // Sets the graph up; the control calls it once with 10, 10, 200, 58, true, true.
    void Initialize(qint64 left, qint64 top, qint64 width, qint64 height, bool withBackground, bool withGrid);
    // Rebuilds the graph picture in the plain look / the background look. No repaint.
    void PaintMe();
    void PaintMeP();
    // Draws the graph picture into g, zoomed by ScaleWN.
    void ParEnvel(QPainter &g);
    // Time value of a point (1 attack, 2 decay, 4 release); point 0 is refused. No repaint.
    void SetValueX(qint64 point, qint64 value);
    // Level of a point within MinY..MaxY (point 3 follows point 2). No repaint.
    void SetValueY(qint64 point, qint64 level);
    // Send a dragged value to the program model.
    void ValueChangedX(qint64 point, qint64 value);
    void ValueChangedY(qint64 point, qint64 value);
    void ScaleMe(float factor);
    void setBounds(int left, int top, int width, int height);
    void Resized();
    // kind 0 attack, 1 decay, 2 sustain, 3 release; then the graph is rebuilt
    // and repainted. Sends nothing.
    void SetValue(qint64 kind, qint64 value);
    void SetValueS(qint64 attack, qint64 decay, qint64 sustain, qint64 release);
    void InitializePar(qint64 attack, qint64 decay, qint64 sustain, qint64 release);
    void InitializeNR(qint64 attack, qint64 decay, qint64 sustain, qint64 release);
    // Asks for a repaint of the whole control later.
    void reDraw(bool erase = false);

    // The mouse, in control coordinates: a press answers whether it grabbed a
    // handle (only then do drags and the release follow).
    bool MouseDown(qint64 x, qint64 y);
    void MouseDrag(qint64 x, qint64 y);
    void MouseUp(qint64 x, qint64 y);

    // The undo key of a grab of point i: each envelope has keys of its own, so
    // grabs of two envelopes are two undo steps, and repeated grabs of the same
    // handle of one envelope make one.
    qint64 UndoKey(qint64 point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void releaseAt(QPoint at) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void drawCurve(QPainter &g);
    void send(qint64 parameter, qint64 nrpn, qint64 value);
};
