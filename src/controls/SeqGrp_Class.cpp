/*
 * Builds and drives a small panel of one layer's records from Ver_2_Module::GateV.
 * InitializeGateGroup picks the slot indices for a group code, creates its own knob records for
 * the filter and effect groups, and loads the edit buffer's values. Each record is painted into
 * BUFF; paintEvent repaints the group background and every listed record into BUFF and then copies
 * it. Presses, drags, releases and wheel turns go to the record under the pointer in that record's
 * own coordinates, and every change is reported through ParamChanged.
 */
#include "controls/SeqGrp_Class.h"

#include "core/app/Declaration_Module.h"
#include "controls/BackFill.h"
#include "controls/Back_Module.h"
#include "controls/PictureKit.h"
#include "controls/QlbVirContPainter.h"
#include "controls/Sequen_Module_Background.h"
#include "controls/SkinFonts.h"
#include "core/model/ControlTypes.h"
#include "core/model/PanelGroup.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr qint64 GroupFrameHeight = 166;

// The record of slot index of the gated sequencer's table, or nullptr.
QlbVirCont *Record(qint64 index)
{
    // Out-of-range indices give nullptr, so callers can pass any index, including -1 from
    // FindControl or an unset CurControl.
    if (index < 0 || index >= qint64(Ver_2_Module::GateV.size()))
        return nullptr;
    return Ver_2_Module::GateV[std::size_t(index)].get();
}

// A knob record the panel makes itself, put into its slot in place of any earlier one.
struct OwnKnob {
    // Layer A slot of the record; layer B adds the layer offset.
    qint64 index;
    qint64 group;
    const char *caption;
    qint64 left;
    qint64 max;
    qint64 nrpn;
};

constexpr OwnKnob Cutoff{22, 4, "CUTOFF", 0, 164, 15};
constexpr OwnKnob Resonance{23, 4, "RESONANCE", 80, 127, 16};
constexpr OwnKnob EffectsMix{117, 5, "MIX", 0, 127, 155};

// Replaces whatever record was in slot k.index + offset and returns that slot, so calling it again
// rebuilds the knob with its value reset.
qint64 MakeKnob(const OwnKnob &k, qint64 offset)
{
    const qint64 index = k.index + offset;
    auto record = std::make_unique<QlbVirCont>();
    // Layer B's NRPNs are layer A's + 2048.
    record->InitializeMe(index, k.group, QString::fromLatin1(k.caption), k.left, 0, 65, 65, 0, k.max,
                         ControlType::Knob, 0, k.nrpn + 2 * offset);
    Ver_2_Module::GateV[std::size_t(index)] = std::move(record);
    return index;
}

} // namespace

SeqGrp_Class::SeqGrp_Class(QWidget *parent) : DrawnMouseArea(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true); // the wheel acts on the record under the last pointer move
}

void SeqGrp_Class::newBuffer() { BUFF = PictureKit::NewPicture(std::max(1, width()), std::max(1, height())); }

void SeqGrp_Class::InitializeGateGroup(qint64 code, Layer layer)
{
    GroupType = code;
    newBuffer();
    // Layer B records live one LayerSize further into the table than layer A's.
    const qint64 offset = layer == Layer::B ? ProgramLayout::LayerSize : 0;
    std::vector<qint64> list;
    switch (code) {
    case PanelGroup::Effect: {
        const qint64 mix = MakeKnob(EffectsMix, offset);
        list.push_back(mix);
        break;
    }
    case PanelGroup::Clock:
        list = {130 + offset, 131 + offset};
        break;
    case PanelGroup::CutoffResonance: {
        const qint64 cutoff = MakeKnob(Cutoff, offset);
        const qint64 resonance = MakeKnob(Resonance, offset);
        list = {cutoff, resonance};
        break;
    }
    case PanelGroup::GatedDestination1:
    case PanelGroup::GatedDestination1 + 1:
    case PanelGroup::GatedDestination1 + 2:
    case PanelGroup::GatedDestination1 + 3:
        // The four destination codes map in order to slots 111 to 114: code GatedDestination1 + 2
        // gives 113 for layer A.
        list = {111 + (code - PanelGroup::GatedDestination1) + offset};
        break;
    case PanelGroup::GatedMode:
        list = {138 + offset};
        break;
    // Unknown codes leave the list empty, so ParEnd becomes -1 and no record is painted or hit.
    default:
        break;
    }
    // Only the records the panel makes itself are made visible here.
    if (code == PanelGroup::Effect || code == PanelGroup::CutoffResonance) {
        for (qint64 i : list)
            Record(i)->Visible = true;
    }
    // The buffer was renewed above at the current size, so the values loaded next draw into a
    // picture that fits.
    ParEnd = qint64(list.size()) - 1;
    CntNo = std::move(list);
    setVisible(true);
    ParamS_SetValueS();
}

void SeqGrp_Class::drawRecord(QlbVirCont &record)
{
    // The record is drawn into the picture when one exists; either way only its rectangle is
    // scheduled for repaint.
    if (!BUFF.isNull()) {
        QPainter g(&BUFF);
        QlbVirContPainter::GetImage(record, g);
    }
    reDrawRect(record.Left, record.Top, record.Width, record.Height, false);
}

void SeqGrp_Class::ParamS_SetValueS()
{
    for (qint64 i : CntNo) {
        QlbVirCont *record = Record(i);
        if (!record)
            continue;
        // Values come byte by byte from the edit buffer at the record's own slot index.
        record->setValueNS(Declaration_Module::EVL_EDIT().byteAt(i));
        drawRecord(*record);
    }
}

void SeqGrp_Class::Par_SetValue(qint64 index, qint64 value)
{
    QlbVirCont *record = Record(index);
    if (!record)
        return;
    record->setValueNS(value);
    drawRecord(*record);
}

void SeqGrp_Class::reDraw(bool) { update(); }

void SeqGrp_Class::reDrawRect(qint64 x, qint64 y, qint64 width, qint64 height, bool)
{
    // Coordinates are clamped to ±100000 so their conversion to int stays in range.
    const auto clampPx = [](qint64 v) { return int(std::clamp<qint64>(v, -100000, 100000)); };
    update(QRect(clampPx(x), clampPx(y), clampPx(width), clampPx(height)));
}

qint64 SeqGrp_Class::FindControl(qint64 x, qint64 y) const
{
    for (qint64 i : CntNo) {
        const QlbVirCont *r = Record(i);
        // The bounds are strict, so a record's edge pixels miss it; where records overlap, the
        // earlier one in CntNo wins.
        if (r && r->Left < x && x < r->Left + r->Width && r->Top < y && y < r->Top + r->Height)
            return i;
    }
    return -1;
}

void SeqGrp_Class::Img_Group(QPainter &g, qint64 width, qint64 sourceTop)
{
    Back_Module::SetEditBack();
    const int top = int(sourceTop);
    const int h = int(GroupFrameHeight);
    // The 200-pixel middle piece is tiled across the whole width, and the 20-pixel ends are then
    // drawn over both edges; sourceTop picks the row of the source pictures to use.
    for (qint64 x = 0; x < width; x += 200)
        g.drawImage(QRect(int(x), 0, 200, h), Back_Module::Shared().Img_Group_M, QRect(0, top, 200, h));
    g.drawImage(QRect(0, 0, 20, h), Back_Module::Shared().Img_Group_L, QRect(0, top, 20, h));
    g.drawImage(QRect(int(width) - 20, 0, 20, h), Back_Module::Shared().Img_Group_R, QRect(0, top, 20, h));
}

void SeqGrp_Class::PrintCap(QPainter &g)
{
    // Out-of-range group codes get an empty caption.
    const QString caption = GroupType >= 0 && GroupType < qint64(Ver_2_Module::GrpName.size())
                                ? Ver_2_Module::GrpName[std::size_t(GroupType)]
                                : QString();
    const QFont font = SkinFonts::Font(QStringLiteral("System"), 12, true);
    const int tw = QFontMetrics(font).horizontalAdvance(caption);
    const int x = (width() - tw) / 2;
    // A patch of the panel background 8 pixels wider than the text is drawn first, so the caption
    // covers the frame behind it.
    g.drawImage(QRect(x - 4, 0, tw + 8, 12), Back_Module::Shared().ParGBack, QRect(x, 0, tw + 8, 13));
    g.setFont(font);
    g.setPen(QColor(0xF0, 0xF0, 0xF0));
    g.drawText(x, 12, caption);
}

void SeqGrp_Class::Make_Clk(QPainter &g, qint64 width)
{
    Img_Group(g, width, 0);
    PrintCap(g);
}

void SeqGrp_Class::PaintMe(QPainter &g)
{
    // Only the clock and filter groups repaint a background; other groups paint their records over
    // what BUFF already holds.
    if (GroupType == PanelGroup::Clock)
        Make_Clk(g, Ver_2_Module::GrpWidth[PanelGroup::Clock]);
    else if (GroupType == PanelGroup::CutoffResonance)
        Sequen_Module::MakeBackGround(g, g.device()->width(), g.device()->height());
    for (qint64 i : CntNo) {
        if (QlbVirCont *record = Record(i))
            QlbVirContPainter::GetImage(*record, g);
    }
}

void SeqGrp_Class::MouseMove(qint64 x, qint64 y)
{
    msX = x;
    msY = y;
}

bool SeqGrp_Class::MouseDown(qint64 x, qint64 y)
{
    const qint64 i = FindControl(x, y);
    if (i == -1)
        return false;
    CurControl = i;
    QlbVirCont &r = *Record(i);
    // The record gets coordinates relative to its own top left; the press is reported even when
    // the record does not keep it.
    const bool keep = r.MouseDown(x - r.Left, y - r.Top);
    emit ParamChanged(i, r.xValue);
    return keep;
}

void SeqGrp_Class::MouseDrag(qint64 x, qint64 y)
{
    QlbVirCont *r = Record(CurControl);
    if (!r)
        return;
    r->MouseDrag(x - r->Left, y - r->Top);
    // Drag steps are reported only when the pending value differs from the last one reported.
    if (r->chValue != dValue) {
        dValue = r->chValue;
        emit ParamChanged(CurControl, r->xValue);
    }
}

void SeqGrp_Class::MouseUp(qint64 x, qint64 y)
{
    QlbVirCont *r = Record(CurControl);
    if (!r)
        return;
    r->MouseUp(x - r->Left, y - r->Top);
    emit ParamChanged(CurControl, r->xValue);
}

bool SeqGrp_Class::MouseWheel(qint64, qint64 deltaY)
{
    // The wheel acts on the record under the last hover position, which mouse tracking keeps
    // current.
    const qint64 i = FindControl(msX, msY);
    if (i == -1)
        return false;
    QlbVirCont &r = *Record(i);
    const bool handled = r.MouseWheel(deltaY);
    emit ParamChanged(i, r.xValue);
    return handled;
}

void SeqGrp_Class::paintEvent(QPaintEvent *)
{
    // BUFF is empty before the first InitializeGateGroup, so it is created and filled with the
    // background colour.
    if (BUFF.isNull()) {
        // Opening: the panel's picture in the background colour until a group is chosen.
        newBuffer();
        QPainter b(&BUFF);
        BackFill::FillBackColor(b);
    }
    {
        // The whole picture is redrawn on every paint, even when only one record's rectangle was
        // invalidated.
        QPainter b(&BUFF);
        PaintMe(b);
    }
    QPainter g(this);
    g.drawImage(QPoint(0, 0), BUFF);
}

bool SeqGrp_Class::pressAt(QPoint at, bool)
{
    return MouseDown(at.x(), at.y());
}

void SeqGrp_Class::dragTo(QPoint at)
{
    MouseDrag(at.x(), at.y());
}

void SeqGrp_Class::hoverAt(QPoint at)
{
    MouseMove(at.x(), at.y());
}

void SeqGrp_Class::releaseAt(QPoint at)
{
    MouseUp(at.x(), at.y());
}

bool SeqGrp_Class::wheelAt(QPoint, int deltaX, int deltaY)
{
    return MouseWheel(deltaX, deltaY);
}
