#pragma once

#include "controls/DrawnMouseArea.h"

#include <QColor>
#include <QImage>

#include <array>
#include "core/model/Layer.h"

// One element of a step column (reset box, value slider or value caption). Only Top and Height
// are read for hit tests, Visible of a slider element is the step's selection, and SliderBack of
// a slider element is the step's column picture.
struct LabelObject
{
    qint64 Top = 0;
    qint64 Left = 0;
    qint64 Width = 0;
    qint64 Height = 0;
    QColor TextColor{0, 0, 0};
    QColor BackColor{0, 0, 0};
    qint64 Type = 0;
    bool Visible = false;
    QImage SliderBack;
    qint64 THLeft = 0;
    qint64 THWidth = 0;
    qint64 Value = 0;
    qint64 FontSize = 0;
};

// The step slider strip: the sixteen steps of one gated sequencer track of one layer, as sixteen
// columns of a reset box, a value bar and a value caption. It shows what its owner tells it
// (SetSlider, or SetAllSliders from the edit buffer) and reports the user's edits as
// Value_Changed; it never writes step data. Columns are StepWidth = width / 16 apart, drawn from
// Slider_Left(i) = i x StepWidth + 5, 27 pixels wide; a column's hit zone lies strictly between
// i x StepWidth and (i + 1) x StepWidth.
class SeqClass : public DrawnMouseArea
{
    Q_OBJECT
public:
    explicit SeqClass(QWidget *parent = nullptr);

    static constexpr QRgb ResetCaptionColour = 0x00FFFF;
    static constexpr QRgb ValueCaptionColour = 0xFFFFFF;
    static constexpr int ColumnWidth = 27;
    // What the last successful hit test found.
    enum Element { NoElement = 0, ResetBox = 10, ValueCaption = 11, ValueSlider = 12 };

    // Public settings of the owner.
    qint64 SeqIndex = 0; // the track shown, 0-3
    qint64 Index = 0;    // the strip's index in its panel (equal to SeqIndex)
    qint64 CC_X = 0;
    qint64 StepWidth = 0;
    bool Drag_ON = false;
    qint64 Assoc = 0;    // 1: value captions from Declarations::KeyListSeq
    Layer Layer_ID = Layer::A;
    qint64 msX = 0;      // pointer of the last move: the wheel acts there
    qint64 msY = 0;

    // The strip's state, readable for its owner and tests.
    std::array<qint64, 16> mValue{}; // last value 0-125 drawn on each step
    std::array<LabelObject, 16> Slider;
    std::array<LabelObject, 16> Label;
    std::array<LabelObject, 16> ResetBut;
    qint64 Cur_Slid = 0;
    qint64 CurCnt = NoElement;
    qint64 SliderWidth = 0;
    QImage BUFF;
    QColor back_color{0x15, 0x3A, 0x55};

    // The open event: Initialize once, at the size the strip has then.
    void Event_Open();
    bool isInitialized() const { return m_initialized; }

    // Hit tests (x, y relative to the strip); a hit sets CurCnt. -1 for none.
    qint64 FindSlider(qint64 x, qint64 y);
    qint64 FindReset(qint64 x, qint64 y);
    qint64 FindLabel(qint64 x, qint64 y);
    qint64 FindIndex(qint64 x) const;
    qint64 Slider_Left(qint64 index) const { return index * StepWidth + 5; }

    // Drawing: one step with a value (refresh asks for that column's repaint), or every step from
    // the edit buffer and one repaint of the whole strip.
    void SetSlider(qint64 index, qint64 value, bool refresh);
    void SetAllSliders();
    // Flags steps from..to as selected (every other step not) and redraws.
    void SelectSliders(qint64 from, qint64 to, bool on);
    // A running-step light at x: lit, dark, dark.
    void runner_ON(qint64 x);
    void runner_OFF(qint64 x);
    void runner_Stop(qint64 x);
    void reDraw(bool erase = false);
    void reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool erase = false);

    // The mouse, in strip coordinates. A press answers whether the drag and release follow; the
    // wheel's deltaY is positive toward the user and the turn is never reported as used.
    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp(qint64 x, qint64 y);
    bool Event_MouseWheel(qint64 x, qint64 y, qint64 deltaX, qint64 deltaY);
    void Event_MouseMove(qint64 x, qint64 y);

signals:
    // The caption of step was clicked (step -1: released over no caption); x, y place the
    // caption in the owner's coordinates.
    void Label_Click(qint64 step, qint64 x, qint64 y);
    void Hide_Combo();
    // The user set step to value.
    void Value_Changed(qint64 step, qint64 value);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool pressAt(QPoint at, bool contextual) override;
    void dragTo(QPoint at) override;
    void hoverAt(QPoint at) override;
    void releaseAt(QPoint at) override;
    bool wheelAt(QPoint at, int deltaX, int deltaY) override;

private:
    void Initialize();
    qint64 column(qint64 x) const;
    qint64 stored(qint64 track, qint64 step) const;
    void PaintSlider(QPainter &g, qint64 index);
    void runnerLight(qint64 x, QRgb colour);

    bool m_initialized = false;
};
