#include "editor/Group_Class.h"

#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "editor/V2_FunctionsModule.h"
#include "controls/OLEDvirClass.h"
#include "controls/QlbVirContPainter.h"
#include "controls/SimpleControlClass.h"
#include "controls/ZoneKeyClass_V.h"
#include "core/model/PanelGroup.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The first 241 parameters of a layer can stand on its panels.
constexpr qint64 kLastPanelParameter = 240;

// The sequencer panel's "EDIT" box: 64 x 18 at y 48.
constexpr qint64 kEditBoxWidth = 64;
constexpr qint64 kEditBoxTop = 48;
constexpr qint64 kEditBoxBottom = 66;
constexpr qint64 kEditBoxHeight = 18;

} // namespace

Group_Class::Group_Class(qint64 groupType, QWidget *parent)
    : DrawnMouseArea(parent)
    , GroupType(groupType)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setKeepsEveryPress(true);
    QWidget::hide();
    // The open event: the panel takes its group's size.
    setSize();
}

Group_Class::~Group_Class() = default;

QlbVirCont *Group_Class::entry(qint64 index)
{
    if (index < 0 || index >= ProgramLayout::ImageSize)
        return nullptr;
    return Ver_2_Module::ParV[static_cast<std::size_t>(index)].get();
}

void Group_Class::InitializeGroups(Layer layer, bool faceNow)
{
    QList<qint64> list;
    GrpLayerInx = layer;
    // The face does not depend on the members. The layer display and the sequencer panel paint
    // more into their picture here, so they always get their face at once.
    if (faceNow || GroupType == PanelGroup::LayerDisplay || GroupType == PanelGroup::Sequencer)
        PaintBUF();
    else
        m_faceDue = true;

    if (GroupType != PanelGroup::LayerDisplay) {
        const qint64 first = layerNumber(layer) * ProgramLayout::LayerSize;
        for (qint64 i = first; i <= first + kLastPanelParameter; ++i) {
            const QlbVirCont *e = entry(i);
            if (e && e->Group == GroupType)
                list.append(i);
        }
    } else if (layer != Layer::B) {
        // Layer A's layer display: the program display alone, no members.
        ParEnd = -1;
        O_LED = std::make_unique<OLEDvirClass>(0, 0, false);
        return;
    } else {
        list = {ProgramLayout::ABMode, ProgramLayout::SplitPoint};
        Zones = std::make_unique<ZoneKeyClass_V>();
        Zones->Constructor(16, 110, 253, 28, true);
        sControl = std::make_unique<SimpleControlClass>(146, 50, 110, 20, 1, 0, QStringLiteral("Edit Layer B"), 0, 1,
                                                        Ver_2_Module::NrpnCurrentLayer, true);
        O_LED = std::make_unique<OLEDvirClass>(0, 0, true);
        // The switch shows the layer being edited from the start.
        sControl_SetValue(Ver_2_Module::Cur_Layer());
    }
    ParEnd = list.size() - 1;
    CntNo = list;
}

qint64 Group_Class::FindControl(qint64 x, qint64 y) const
{
    for (qint64 i = 0; i <= ParEnd && i < CntNo.size(); ++i) {
        const qint64 k = CntNo[i];
        const QlbVirCont *e = entry(k);
        if (!e)
            continue;
        // Strict on every side: the border lines belong to no entry.
        if (e->Left < x && x < e->Left + e->Width && e->Top < y && y < e->Top + e->Height && e->Visible)
            return k;
    }
    return -1;
}

bool Group_Class::onEditBox(qint64 x, qint64 y) const
{
    return ButSeq_L < x && x < ButSeq_L + kEditBoxWidth && kEditBoxTop <= y && y <= kEditBoxBottom;
}

bool Group_Class::Event_MouseDown(qint64 x, qint64 y, bool contextual)
{
    // The program display opens the rename window, for a contextual click too.
    if (GroupType == PanelGroup::LayerDisplay && O_LED && O_LED->left < x && x < O_LED->left + O_LED->width
        && O_LED->top < y && y < O_LED->top + O_LED->height) {
        O_LED->mouse_Up();
        return false;
    }
    if (contextual) {
        Declaration_Module::EVL_EDIT().Group_PopParMenu(GrpLayerInx, GroupType, 0);
        return false;
    }
    if (is_LeftCorner(x, y)) {
        // The menu's left edge lines up with the panel's.
        Declaration_Module::EVL_EDIT().Group_PopParMenu(GrpLayerInx, GroupType, x);
        return false;
    }
    if (GroupType == PanelGroup::Sequencer) {
        if (onEditBox(x, y)) {
            ButDown = true;
            PaintBUT(QStringLiteral("EDIT"), ButSeq_L, kEditBoxTop, kEditBoxWidth, kEditBoxHeight, true);
            return true;
        }
        ButDown = false;
    }
    if (GroupType == PanelGroup::LayerDisplay && GrpLayerInx == Layer::B) {
        if (Zones && Zones->IsMe(x, y)) {
            ZoneS_Click();
            return false;
        }
        if (sControl && sControl->IsMe(x, y)) {
            sControl_Click();
            return false;
        }
    }
    if (GroupType == PanelGroup::Sequencer && SeqPolyBut && SeqPolyBut->IsMe(x, y)) {
        SeqPolyBut_Click();
        return false;
    }
    const qint64 k = FindControl(x, y);
    QlbVirCont *e = entry(k);
    if (!e)
        return false;
    CurControl = k;
    return e->MouseDown(x - e->Left, y - e->Top);
}

void Group_Class::Event_MouseDrag(qint64 x, qint64 y)
{
    if (QlbVirCont *e = entry(CurControl))
        e->MouseDrag(x - e->Left, y - e->Top);
}

void Group_Class::Event_MouseUp(qint64 x, qint64 y)
{
    if (GroupType == PanelGroup::Sequencer && ButDown) {
        ButDown = false;
        PaintBUT(QStringLiteral("EDIT"), ButSeq_L, kEditBoxTop, kEditBoxWidth, kEditBoxHeight, true);
        if (onEditBox(x, y)) {
            ShowSequencer(GrpLayerInx);
            return;
        }
    }
    if (QlbVirCont *e = entry(CurControl))
        e->MouseUp(x - e->Left, y - e->Top);
}

bool Group_Class::Event_MouseWheel(qint64 /*x*/, qint64 /*y*/, qint64 /*deltaX*/, qint64 deltaY)
{
    // The wheel goes to the entry under the last mouse-move position.
    QlbVirCont *e = entry(FindControl(msX, msY));
    if (!e)
        return false;
    return e->MouseWheel(deltaY);
}

void Group_Class::Event_MouseMove(qint64 x, qint64 y)
{
    msX = x;
    msY = y;
    if (is_LeftCorner(x, y))
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

bool Group_Class::is_LeftCorner(qint64 x, qint64 y) const
{
    return width() > 60 && x < 20 && y < 20 && Declaration_Module::EVL_EDIT().Group_FilterCopyOK(GroupType);
}

void Group_Class::Par_SetValue(qint64 index, qint64 value)
{
    if (GroupType >= PanelGroup::FirstNonPanel)
        return;
    QlbVirCont *e = entry(index);
    if (!e)
        return;
    e->setValueNS(value);
    // While the members are filled the fill paints this one too.
    if (m_filling)
        return;
    if (m_membersDue) {
        // Left for a later fill while out of view; in view now, the whole panel is filled.
        if (outOfView())
            return;
        fillMembers();
        reDraw(false);
        return;
    }
    ensureFace();
    if (!BUFF.isNull()) {
        QPainter g(&BUFF);
        QlbVirContPainter::GetImage(*e, g);
    }
    reDrawRect(e->Left, e->Top, e->Width, e->Height, false);
}

void Group_Class::ParamS_SetValueS()
{
    // A panel placed outside its layer panel (another page of the voice view) is filled when it
    // is first painted again: nobody sees it before.
    if (outOfView()) {
        m_membersDue = true;
        return;
    }
    fillMembers();
    reDraw(false);
}

bool Group_Class::outOfView() const
{
    const QWidget *owner = parentWidget();
    return owner && !geometry().intersects(owner->rect());
}

void Group_Class::fillMembers()
{
    m_membersDue = false;
    const V2_program &edit = Declaration_Module::EVL_EDIT();
    // Values first: a value may change other members' captions or visibility, and those show
    // themselves again (Par_SetValue). Then every member is painted once, in its final state.
    m_filling = true;
    for (qint64 i = 0; i <= ParEnd && i < CntNo.size(); ++i) {
        // The byte index is the parameter index itself, on either layer.
        if (QlbVirCont *e = entry(CntNo[i]))
            e->setValueNS(edit.byteAt(CntNo[i]));
    }
    m_filling = false;
    ++m_memberFills;
    ensureFace();
    if (!BUFF.isNull()) {
        QPainter g(&BUFF);
        for (qint64 i = 0; i <= ParEnd && i < CntNo.size(); ++i) {
            if (QlbVirCont *e = entry(CntNo[i]))
                QlbVirContPainter::GetImage(*e, g);
        }
    }
}

void Group_Class::ensureFace()
{
    if (!m_faceDue)
        return;
    m_faceDue = false;
    paintFace();
}

void Group_Class::ShowMe(bool fill)
{
    QWidget::show();
    isVisible = true;
    if (fill)
        ParamS_SetValueS();
}

void Group_Class::HideMe()
{
    QWidget::hide();
    isVisible = false;
}

void Group_Class::setSize()
{
    const auto at = [](const auto &table, qint64 i) -> qint64 {
        return i >= 0 && i < static_cast<qint64>(table.size()) ? table[static_cast<std::size_t>(i)] : 0;
    };
    const int w = static_cast<int>(std::clamp<qint64>(at(Ver_2_Module::GrpWidth, GroupType), 0, 32767));
    const int h = static_cast<int>(std::clamp<qint64>(at(Ver_2_Module::GrpHeight, GroupType), 0, 32767));
    resize(w, h);
    // The picture itself is made when the face is first painted (PaintBUF): panels that are
    // never bound to a layer never hold one.
    if (BUFF.size() != QSize(w, h))
        BUFF = QImage();
    mWidth = w;
    mHeight = h;
}

void Group_Class::setPosition(qint64 left, qint64 top)
{
    mLeft = left;
    mTop = top;
    if (x() != left || y() != top)
        move(static_cast<int>(left), static_cast<int>(top));
}

void Group_Class::ScaleMe(float /*factor*/)
{
    setPosition(mLeft, mTop);
    for (qint64 i = 0; i <= ParEnd && i < CntNo.size(); ++i)
        if (QlbVirCont *e = entry(CntNo[i]))
            e->ScaleMe();
    reDraw(false);
}

void Group_Class::reDraw(bool /*erase*/)
{
    update();
}

void Group_Class::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool /*erase*/)
{
    update(QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)));
}

// --- Qt events ----------------------------------------------------------------------------------

void Group_Class::paintEvent(QPaintEvent *)
{
    ++m_screenPaints;
    QPainter g(this);
    Event_Paint(g);
}

bool Group_Class::pressAt(QPoint at, bool contextual)
{
    return Event_MouseDown(at.x(), at.y(), contextual);
}

void Group_Class::dragTo(QPoint at)
{
    Event_MouseDrag(at.x(), at.y());
}

void Group_Class::hoverAt(QPoint at)
{
    Event_MouseMove(at.x(), at.y());
}

void Group_Class::releaseAt(QPoint at)
{
    Event_MouseUp(at.x(), at.y());
}

bool Group_Class::wheelAt(QPoint at, int deltaX, int deltaY)
{
    // The panels count a turn toward the user as positive.
    return Event_MouseWheel(at.x(), at.y(), deltaX, deltaY);
}

// --- The sequencer window --------------------------------------------------------------------

void Group_Class::ShowSequencer(Layer layer)
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowSequencer(layer);
}
