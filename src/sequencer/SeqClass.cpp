// The step slider strip: set-up and hit tests.
#include "sequencer/SeqClass.h"

#include "core/app/Declaration_Module.h"
#include "controls/PictureKit.h"
#include "core/model/SeqGateClass.h"

#include <QPainter>

SeqClass::SeqClass(QWidget *parent) : DrawnMouseArea(parent)
{
    // paintEvent covers the whole strip, either with BUFF or with back_color, so Qt need not clear
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true); // the wheel acts on the step under the last pointer move
}

void SeqClass::Event_Open()
{
    // Initialize runs only once, so a later resize keeps StepWidth, the column pictures and BUFF
    // at the size the strip had when first shown.
    if (!m_initialized)
        Initialize();
}

void SeqClass::showEvent(QShowEvent *event)
{
    Event_Open();
    DrawnMouseArea::showEvent(event);
}

void SeqClass::Initialize()
{
    m_initialized = true;
    // The division truncates: a 864-pixel strip gives 54 per column, while an 870-pixel one also
    // gives 54 and leaves its last 6 pixels outside every column.
    StepWidth = qint64(double(width()) / 16.0);
    SliderWidth = 16;
    for (int step = 0; step < 16; ++step) {
        ResetBut[step] = LabelObject{};
        ResetBut[step].Top = 3;
        ResetBut[step].Height = 13;
        ResetBut[step].FontSize = 10;
        ResetBut[step].TextColor = QColor::fromRgb(ResetCaptionColour);
        Slider[step] = LabelObject{};
        Slider[step].Top = 17;
        Slider[step].Height = 100;
        Slider[step].FontSize = 10;
        Slider[step].TextColor = QColor::fromRgb(ResetCaptionColour);
        // Each step's column picture is ColumnWidth wide and as tall as the strip, with a height
        // of at least 1 so a zero-height strip still gets a valid image.
        Slider[step].SliderBack = PictureKit::NewPicture(ColumnWidth, std::max(1, height()));
        Label[step] = LabelObject{};
        Label[step].Top = 130;
        Label[step].Height = 15;
        Label[step].FontSize = 12;
        Label[step].TextColor = QColor(0, 0, 0);
    }
    // BUFF is filled with the background at once, so the strip paints plainly before any step has
    // been drawn into it.
    BUFF = PictureKit::NewPicture(std::max(1, width()), std::max(1, height()));
    QPainter g(&BUFF);
    g.fillRect(QRect(0, 0, width(), height()), back_color);
}

qint64 SeqClass::column(qint64 x) const
{
    // Both edges excluded; nothing hits before Initialize (StepWidth 0).
    if (StepWidth <= 0 || x <= 0)
        return -1;
    // With StepWidth 54: x 60 gives column 1, x 54 is a boundary and gives -1, and x 870 gives 16,
    // which is past the last column and also yields -1.
    const qint64 i = x / StepWidth;
    if (i > 15 || x == i * StepWidth)
        return -1;
    return i;
}

qint64 SeqClass::FindIndex(qint64 x) const { return column(x); }

qint64 SeqClass::FindSlider(qint64 x, qint64 y)
{
    const qint64 i = column(x);
    if (i < 0)
        return -1;
    // The band reaches 9 pixels below the slider's height, as the bar does.
    const qint64 t = Slider[0].Top;
    // With Top 17 and Height 100, the slider band is 17 < y < 126, with both ends excluded.
    if (t < y && y < t + Slider[0].Height + 9) {
        CurCnt = ValueSlider;
        return i;
    }
    return -1;
}

qint64 SeqClass::FindReset(qint64 x, qint64 y)
{
    const qint64 i = column(x);
    if (i < 0)
        return -1;
    // The reset band is 3 < y < 16, which lies above the slider band, so the two never overlap.
    if (ResetBut[0].Top < y && y < ResetBut[0].Top + ResetBut[0].Height) {
        CurCnt = ResetBox;
        return i;
    }
    return -1;
}

qint64 SeqClass::FindLabel(qint64 x, qint64 y)
{
    const qint64 i = column(x);
    if (i < 0)
        return -1;
    // The caption band is 130 < y < 145, below the slider band's end at 126.
    if (Label[0].Top < y && y < Label[0].Top + Label[0].Height) {
        CurCnt = ValueCaption;
        return i;
    }
    return -1;
}

qint64 SeqClass::stored(qint64 track, qint64 step) const
{
    // With no gate model, the value is read from the edit buffer's gated sequencer; otherwise it
    // comes from the gate model.
    if (!Declaration_Module::EVL_GATE())
        return Declaration_Module::EVL_EDIT().getGatedSequencer(Layer_ID, track, step);
    return Declaration_Module::EVL_GATE()->get_StepValue(Layer_ID, track, step);
}
