#include "core/model/QlbVirCont.h"

#include "core/app/Session.h"
#include "core/model/ControlTypes.h"

#include <utility>

void QlbVirCont::InitializeMe(qint64 index, qint64 group, const QString &caption, qint64 left, qint64 top,
                              qint64 width, qint64 height, qint64 min, qint64 max, qint64 controlType,
                              qint64 valueTextType, qint64 nrpn)
{
    xValue = -1;
    Group = group;
    NRPN = nrpn;
    if (width < 1 || height < 1)
        return;

    Visible = true;
    Width = width;
    Height = height;
    Left = left;
    Top = top;
    xIndex = index;
    Caption = caption;
    Min = min;
    Max = max;
    CntType = controlType;
    Param = valueTextType;
    // The first display of a program sets the real value, also where Min is above 0.
    xValue = 0;
    LedType = 1;
    mLeft = static_cast<float>(left);
    mTop = static_cast<float>(top);
    mWidth = static_cast<float>(width);
    mHeight = static_cast<float>(height);

    switch (controlType) {
    case ControlType::Knob:
        KnobIndex = 0;
        Range = Max - Min;
        break;
    case ControlType::InertDrag:
        KnobIndex = 2;
        break;
    case ControlType::Slider:
        THUMBSize = 31;
        SliderZone = Height;
        // 61 steps of travel.
        Range = static_cast<qint64>(static_cast<double>(Max - Min) / 61.0);
        MoveSlider(Min);
        break;
    default:
        break;
    }

    // The picture is made anew, with the strip legend or the texture of the three-state switch
    // in it, when the record is first painted: most records are never shown in a session, and
    // the table is built at every start.
    Drawing.reset();
}

void QlbVirCont::Reserved(qint64 index, qint64 group, const QString &caption, qint64 min, qint64 max)
{
    xIndex = index;
    Caption = caption;
    Visible = false;
    Group = group;
    Min = min;
    Max = max;
    xValue = 0;
}

void QlbVirCont::ScaleMe()
{
    Left = static_cast<qint64>(mLeft);
    Top = static_cast<qint64>(mTop);
    Width = static_cast<qint64>(mWidth);
    Height = static_cast<qint64>(mHeight);
    if (QlbVirContDrawing *d = drawing()) {
        d->Rescale(*this);
        d->Paint(*this);
    }
}

QlbVirContDrawing *QlbVirCont::drawing()
{
    if (!hasGeometry())
        return nullptr;
    const QlbVirContServices *s = services();
    if (!Drawing && s) {
        Drawing = s->MakeDrawing();
        if (Drawing)
            Drawing->Initialize(*this);
    }
    return Drawing.get();
}

void QlbVirCont::Paint()
{
    if (QlbVirContDrawing *d = drawing())
        d->Paint(*this);
}

void QlbVirCont::PaintCnt()
{
    if (QlbVirContDrawing *d = drawing())
        d->PaintCnt(*this);
}

void QlbVirCont::MoveSlider(qint64 value)
{
    // A slider needs at least 61 value units of range; without them the thumb stays put.
    if (Range == 0)
        return;
    ThumbPosition = static_cast<qint64>(static_cast<double>(Max - value) / static_cast<double>(Range) + 1.0);
}

const QlbVirContServices *QlbVirCont::services()
{
    return hasSession() ? session().recordServices : nullptr;
}

const QlbVirContServices *QlbVirCont::installServices(const QlbVirContServices *services)
{
    return std::exchange(session().recordServices, services);
}
