/*
 * Runs an X-Y pad panel. Four buttons choose which generic parameters the pad's X and Y drive on
 * layers A and B, and a preset button loads a stored set of all four. Dragging on the canvas turns
 * the position into parameter values. With Timed reset off, each drag goes straight to m_gate;
 * with it on, a drag only records XXX and YYY, and a single-shot timer sends the latest position
 * every TickMs. A release lets a running timer send once more. Pad_Drag scales coordinates by each
 * parameter's Max over 170 and writes only axes whose value changed. Hiding or destroying the
 * panel stops the timer.
 */
#include "controls/PadControl.h"

#include "core/app/Declaration_Module.h"
#include "controls/LedCheckBox.h"
#include "controls/QlbBut.h"
#include "controls/SkinFonts.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"
#include "core/model/newUpdateModule.h"
#include "controls/PadCanClass.h"
#include "controls/PadPresetClass.h"

#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

constexpr int ButtonStyle = 203;

QlbVirCont *parameter(qint64 index)
{
    // Out-of-range indexes, including the negative entry of an unset axis, give null, so callers
    // skip the write.
    if (index < 0 || index >= Ver_2_Module::ParameterCount)
        return nullptr;
    return Ver_2_Module::ParV[size_t(index)].get();
}

// The single-precision scale of an axis on layer-A parameter n; -1 without one.
float scaleOf(qint64 n)
{
    const QlbVirCont *p = parameter(n);
    // Max 170 gives scale 1.0, so pad pixel 85 maps to value 85; Max 340 gives 2.0 and value 170.
    return p ? float(double(p->Max) / 170.0) : -1.0F;
}

qint64 valueAt(qint64 coordinate, float scale)
{
    // The product passes through float and is then truncated toward zero, so 85 times 1.5, which
    // is 127.5, gives 127.
    return qint64(float(double(coordinate) * double(scale)));
}

} // namespace

// A null tick timer falls back to a Qt single-shot timer; the wire timer is handed to m_gate as it
// comes.
PadControl::PadControl(QWidget *parent, std::unique_ptr<SingleShotTimer> tick,
                       std::unique_ptr<SingleShotTimer> wire)
    : QWidget(parent)
    , m_tick(tick ? std::move(tick) : std::make_unique<QtSingleShotTimer>())
    , m_gate(std::move(wire))
{
    resize(184, 381);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);

    // The buttons are made in this order, not top to bottom, and paintEvent places each label from
    // its button's top.
    m_xa = makeButton(34, 234, 140);
    m_yb = makeButton(34, 312, 140);
    m_xb = makeButton(34, 258, 140);
    m_ya = makeButton(34, 288, 140);
    m_presetsButton = makeButton(10, 201, 164);

    m_pad = new PadCanClass(this);
    m_pad->setGeometry(10, 8, 100, 100);
    // Every press starts tracking, because P_A_D_Mouse_Down always returns true.
    m_pad->Mouse_Down = [this](int x, int y) { return P_A_D_Mouse_Down(x, y); };
    m_pad->Mouse_Drag = [this](int x, int y) { P_A_D_Mouse_Drag(x, y); };
    m_pad->Mouse_Up = [this](int x, int y) { P_A_D_Mouse_Up(x, y); };
    m_pad->Paint_Me = [this](QPainter &g) { paintPad(g); };

    m_resetB = makeCheck(34, 358, QStringLiteral(
        "This option should be enabled if VER2 causes a drop in USB communication while processing "
        "commands, specially with the clock set to \"Master Out\". The pad may send a lots of "
        "parameter changes at once."));
    connect(m_resetB, &LedCheckBox::Clicked, this, &PadControl::ResetB_Clicked);
    // The callback is set before any drag can start the timer, so each timeout reaches
    // TimePar_Action.
    m_tick->onTimeout = [this] { TimePar_Action(); };
    m_parSync = makeCheck(34, 339, QStringLiteral("Layer A and B parameter sync."));
    connect(m_parSync, &LedCheckBox::Clicked, this, &PadControl::ParSync_Clicked);

    // The opening: the factory presets, the pad at its full size, the first preset.
    m_presets = std::make_unique<PadPresetClass>();
    // The canvas is centred horizontally at PadSize. InitializeMe then remakes its picture, which
    // would otherwise keep the 100 x 100 size from the canvas's constructor.
    m_pad->setGeometry((width() - PadSize) / 2, 4, PadSize, PadSize);
    m_pad->InitializeMe();
    // Preset 0 fills all four axes and the preset caption.
    Set_Preset(0);
    // The box is taken from the shared sync flag, not from anything kept per panel.
    m_parSync->Value = Ver_2_Module::PadLayer_SYNC();

    // The shared refresh of the sync boxes sets this panel's box while the panel lives.
    m_syncBoxes = Ver_2_Module::addSyncBoxes([this] { ParSync()->SetValue(Ver_2_Module::PadLayer_SYNC()); });
}

PadControl::~PadControl()
{
    // The callback is dropped before the stop, so the timer is left with no call into this panel.
    m_tick->onTimeout = nullptr;
    m_tick->stop();
}

QlbBut *PadControl::makeButton(int left, int top, int width)
{
    auto *b = new QlbBut(this);
    // All buttons are 18 pixels high. The wheel reaches buttonWheel through this panel's event
    // filter, installed below.
    b->setBounds(left, top, width, 18);
    b->SetMe(QString(), QlbBut::NoCommand, ButtonStyle);
    // Every button's Changed goes to buttonClicked, which tells the buttons apart by pointer.
    connect(b, &QlbBut::Changed, this, [this, b] { buttonClicked(b); });
    b->installEventFilter(this);
    return b;
}

GF_CheckClass *PadControl::makeCheck(int left, int top, const QString &tip)
{
    auto *box = new GF_CheckClass(this);
    box->setGeometry(left, top, 91, 13);
    box->GroupType = 1;
    box->fcolor = QColor(0xFFFFFF);
    box->tSize = 11;
    box->setToolTip(tip);
    return box;
}

// ---- Presets and axes ----

QString PadControl::Get_ParDescription(qint64 entry) const
{
    // An unset axis (-1), or any entry past the description list, reads "NONE"; the size test
    // guards the index even when entry equals GenPar_Count.
    const GeneratParClass &g = m_presets->GPC();
    if (entry < 0 || entry > g.GenPar_Count || entry >= g.GenPar_Desc.size())
        return QStringLiteral("NONE");
    const qint64 group = g.GenPar_Group.at(entry);
    // The name characters' group has no short name: their description stands alone.
    if (group < 0 || group >= qint64(Ver_2_Module::GrpNameS.size()))
        return g.GenPar_Desc.at(entry);
    return Ver_2_Module::GrpNameS[size_t(group)] + QStringLiteral(": ") + g.GenPar_Desc.at(entry);
}

void PadControl::setAxis(QlbBut *button, qint64 entry)
{
    // The tag keeps the entry so the wheel can step from it.
    button->tag = int(entry);
    button->SetCaption(Get_ParDescription(entry));
}

// Each axis setter writes the preset store first and the button second, so the caption and the
// store agree.
void PadControl::Set_PadX_A(qint64 entry)
{
    m_presets->set_Pad_XA(entry);
    setAxis(m_xa, entry);
}

void PadControl::Set_PadX_B(qint64 entry)
{
    m_presets->set_Pad_XB(entry);
    setAxis(m_xb, entry);
}

void PadControl::Set_PadY_A(qint64 entry)
{
    m_presets->set_Pad_YA(entry);
    setAxis(m_ya, entry);
}

void PadControl::Set_PadY_B(qint64 entry)
{
    m_presets->set_Pad_YB(entry);
    setAxis(m_yb, entry);
}

void PadControl::SetMousePad(const QByteArray &name, qint64 xa, qint64 xb, qint64 ya, qint64 yb)
{
    // The preset name bytes are read as UTF-8.
    m_presetsButton->SetCaption(QString::fromUtf8(name));
    Set_PadX_A(xa);
    Set_PadX_B(xb);
    Set_PadY_A(ya);
    Set_PadY_B(yb);
}

void PadControl::Set_Preset(qint64 index)
{
    // No such preset (a dismissed menu, or a load that added nothing): nothing changes.
    if (index < 0 || index > m_presets->Size())
        return;
    // The preset button's tag keeps the index for the wheel to step from.
    m_presetsButton->tag = int(index);
    m_presets->set_CurPad(index);
    SetMousePad(m_presets->get_Pad_Name(), m_presets->get_Pad_XA(), m_presets->get_Pad_XB(),
                m_presets->get_Pad_YA(), m_presets->get_Pad_YB());
}

void PadControl::LoadPad(const QByteArray &block)
{
    m_presets->Pad_Add(block);
    // The added preset is looked up at PST_Factory_Size + 1. When that index is past Size(),
    // Set_Preset changes nothing.
    Set_Preset(m_presets->PST_Factory_Size + 1);
}

QByteArray PadControl::SavePad() const
{
    return m_presets->Pad_Collect();
}

void PadControl::buttonClicked(QlbBut *button)
{
    if (button == m_presetsButton) {
        // The menu's answer goes through Set_Preset's range test, so an out-of-range result leaves
        // the panel as it was.
        Set_Preset(m_presets->Select_Preset());
        return;
    }
    const qint64 v = m_presets->GPC().Pad_Pop();
    // Values above 999 from Pad_Pop leave every axis unchanged.
    if (v > 999)
        return;
    if (button == m_xa) {
        // Choosing an A axis sets the same entry on B too; choosing a B axis leaves A alone.
        Set_PadX_A(v);
        Set_PadX_B(v);
    } else if (button == m_ya) {
        Set_PadY_A(v);
        Set_PadY_B(v);
    } else if (button == m_xb) {
        Set_PadX_B(v);
    } else if (button == m_yb) {
        Set_PadY_B(v);
    }
}

void PadControl::buttonWheel(QlbBut *button, int deltaY)
{
    // A purely horizontal turn steps nothing.
    if (deltaY == 0)
        return;
    // Each wheel event moves exactly one step, whatever the size of its delta: a delta of 240
    // still steps by one.
    const qint64 n = button->tag + (deltaY > 0 ? 1 : -1);
    if (button == m_presetsButton) {
        // -1, the lower bound given to AssertSize, fails Set_Preset's test and changes nothing.
        Set_Preset(Declaration_Module::AssertSize(n, -1, m_presets->Size()));
        return;
    }
    // Axis entries step between -1 and GenUsablePar_Count; -1 shows "NONE".
    const qint64 entry = Declaration_Module::AssertSize(n, -1, m_presets->GPC().GenUsablePar_Count);
    if (button == m_xa)
        Set_PadX_A(entry);
    else if (button == m_xb)
        Set_PadX_B(entry);
    else if (button == m_ya)
        Set_PadY_A(entry);
    else if (button == m_yb)
        Set_PadY_B(entry);
}

bool PadControl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        if (auto *button = qobject_cast<QlbBut *>(watched)) {
            // Turning the wheel towards the user steps forward.
            buttonWheel(button, -static_cast<QWheelEvent *>(event)->angleDelta().y());
            // Returns false, so the button still receives the wheel event after the step.
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The pad ----

qint64 PadControl::axisValue(qint64 coordinate, qint64 max)
{
    // Uses the same scaling as Pad_Drag: max 255 gives scale 1.5, so coordinate 100 gives 150.
    return valueAt(coordinate, float(double(max) / 170.0));
}

bool PadControl::P_A_D_Mouse_Down(int, int)
{
    Pad_ON = true;
    // Clears any final-tick flag left from an earlier drag. The undo entry goes through Add_Once
    // under UndoKey.
    m_lastTick = false;
    newUpdateModule::UNDO_PARAM().Add_Once(UndoKey, QStringLiteral("Pad Changes"));
    return true;
}

void PadControl::P_A_D_Mouse_Drag(int x, int y)
{
    if (!Pad_ON)
        return;
    // Clamped to 0..PadSize, so a drag outside the canvas pins the position to its edge.
    XXX = qBound(0, x, PadSize);
    YYY = qBound(0, y, PadSize);
    if (!m_resetB->Value) {
        // Without timed reset, each move goes to the gate at once with its clamped position.
        m_gate.submit([this, px = XXX, py = YYY] { Pad_Drag(px, py); });
        return;
    }
    // With timed reset, a move only records XXX and YYY. A timer already running is left alone, so
    // at most one send happens per TickMs.
    if (!m_tick->isActive())
        m_tick->start(TickMs);
}

void PadControl::P_A_D_Mouse_Up(int x, int y)
{
    // The running timer applies the last position once more, then stops.
    if (m_tick->isActive())
        m_lastTick = true;
    // The signal goes out whether or not a timer ran.
    emit Pad_Mouse_Up(x, y);
}

void PadControl::TimePar_Action()
{
    // Sends the latest XXX and YYY, not the position from when the timer was started.
    m_gate.submit([this, px = XXX, py = YYY] { Pad_Drag(px, py); });
    // After the last send that the release asked for, the timer is not rearmed; otherwise it
    // starts again for the next TickMs.
    if (m_lastTick) {
        m_lastTick = false;
        return;
    }
    m_tick->start(TickMs);
}

void PadControl::stopTimer()
{
    m_tick->stop();
    // Also clears the final-tick flag, so no stale flag carries over to a later drag.
    m_lastTick = false;
}

void PadControl::ResetB_Clicked()
{
    // Turning timed reset off stops a running timer; turning it on waits for the next drag to
    // start one.
    if (!m_resetB->Value)
        stopTimer();
}

void PadControl::hideEvent(QHideEvent *event)
{
    // A hidden panel sends no more timed positions.
    stopTimer();
    QWidget::hideEvent(event);
}

void PadControl::ParSync_Clicked()
{
    Ver_2_Module::set_PAD_SYNC(m_parSync->Value);
}

void PadControl::Pad_Drag(qint64 x, qint64 y)
{
    // These are the cross-hair's position that paintPad draws.
    Pad_X = x;
    Pad_Y = y;
    const qint64 nXA = m_presets->Par_Pad_XA();
    const qint64 nXB = m_presets->Par_Pad_XB();
    const qint64 nYA = m_presets->Par_Pad_YA();
    const qint64 nYB = m_presets->Par_Pad_YB();
    // A B axis scales by its layer-A parameter's maximum.
    const float sXA = scaleOf(nXA);
    const float sXB = scaleOf(nXB);
    const float sYA = scaleOf(nYA);
    const float sYB = scaleOf(nYB);
    const qint64 vXA = valueAt(x, sXA);
    const qint64 vXB = valueAt(x, sXB);
    // Y is flipped: the top of the pad (y 0) gives the highest value and the bottom the lowest.
    const qint64 vYA = valueAt(PadSize - y, sYA);
    const qint64 vYB = valueAt(PadSize - y, sYB);
    Pad_ValueX = vXA;
    Pad_ValueY = vYA;
    // Change is judged from the layer-A values only; each B write goes along with its A write.
    const bool xChanged = Pad_ValueX != m_Pad_ValueX;
    const bool yChanged = Pad_ValueY != m_Pad_ValueY;
    if (xChanged) {
        if (QlbVirCont *p = parameter(nXA))
            p->setValueWS(vXA);
        // The B parameter sits LayerSize entries after its A index. An unset B axis (below 0) is
        // skipped.
        if (QlbVirCont *p = nXB >= 0 ? parameter(nXB + Ver_2_Module::LayerSize) : nullptr)
            p->setValueWS(vXB);
    }
    if (yChanged) {
        if (QlbVirCont *p = parameter(nYA))
            p->setValueWS(vYA);
        if (QlbVirCont *p = nYB >= 0 ? parameter(nYB + Ver_2_Module::LayerSize) : nullptr)
            p->setValueWS(vYB);
    }
    // Stored after the writes, so the next drag compares against the values last sent.
    m_Pad_ValueX = Pad_ValueX;
    m_Pad_ValueY = Pad_ValueY;
    // The canvas repaints only when something moved, which redraws the cross-hair.
    if (xChanged || yChanged)
        m_pad->update();
}

// ---- Painting ----

void PadControl::paintPad(QPainter &g)
{
    const QImage &picture = GeneratParClass::morphpic();
    // Filled first, so a transparent or empty picture leaves this colour.
    g.fillRect(0, 0, PadSize, PadSize, QColor(0x2A2730));
    // A picture larger than the pad is cropped to its top-left PadSize square; a smaller one is
    // stretched to fill the pad.
    g.drawImage(QRect(0, 0, PadSize, PadSize), picture,
                QRect(0, 0, qMin(PadSize, picture.width()), qMin(PadSize, picture.height())));
    g.setPen(QColor(0xEEBB51));
    // Drawn at the last applied position, so with timed reset the cross-hair follows the timer's
    // sends rather than the mouse.
    g.drawLine(int(Pad_X), 0, int(Pad_X), PadSize);
    g.drawLine(0, int(Pad_Y), PadSize, int(Pad_Y));
}

void PadControl::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setFont(SkinFonts::Font(QStringLiteral("System"), 12));
    g.setPen(QColor(0xF4F4F4));
    // Each label's place is taken from its button's position, so moving a button moves its label.
    g.drawText(4, m_presetsButton->y() - 6, QStringLiteral("Presets:"));
    g.drawText(4, m_xa->y() + 12, QStringLiteral("A-X:"));
    g.drawText(4, m_xb->y() + 12, QStringLiteral("B-X:"));
    g.drawText(4, m_ya->y() + 12, QStringLiteral("A-Y:"));
    g.drawText(4, m_yb->y() + 12, QStringLiteral("B-Y:"));
    g.setPen(QColor(0x606060));
    g.setBrush(Qt::NoBrush);
    // Two frames, 4 and 2 pixels outside the canvas, with fixed sizes that are not derived from
    // PadSize.
    g.drawRect(m_pad->x() - 4, m_pad->y() - 4, 178 - 1, 178 - 1);
    g.drawRect(m_pad->x() - 2, m_pad->y() - 2, 174 - 1, 174 - 1);
    g.setFont(SkinFonts::Font(QStringLiteral("Helvetical"), 11));
    g.setPen(QColor(0xFFFFFF));
    // The check boxes' captions are drawn here, 26 pixels right of each box.
    g.drawText(m_parSync->x() + 26, m_parSync->y() + 10, QStringLiteral("Layer A-B Sync "));
    g.drawText(m_resetB->x() + 26, m_resetB->y() + 10, QStringLiteral("Timed reset"));
}
