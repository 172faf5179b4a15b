/*
 * Builds and runs the template windows. A static table gives each kind its width, panel,
 * send-button places and open flag, and instance() makes at most one window per kind, registers it
 * in Templates_Module's made map and opens it at once. install() connects each template file kind
 * to a loader and a producer that both go through instance(), so loading a file makes its window
 * when needed. The buttons and the panel hand their work to the TemplateGrid, which holds the list
 * and sends. Resizes lay the grid out in whole rows, but only after Event_Open has run.
 */
#include "tools/TemplateWindow.h"

#include "controls/KeyboardKeys.h"
#include "core/app/Additions_Module.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Templates_Module.h"
#include "controls/LedCheckBox.h"
#include "controls/QlbBut.h"
#include "controls/SeqGrp_Class.h"
#include "controls/Sequen_Module_Background.h"
#include "core/files/Files_Module.h"
#include "core/files/Folders.h"
#include "core/files/TemplateKinds.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "tools/TemplateGrid.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <map>

namespace {

using Member = TemplateWindow::Member;

// The table is a function-local static, built on first use and kept until the program ends, so the
// Member reference each window holds in m_member stays valid for the window's whole life.
const std::vector<Member> &members()
{
    namespace T = Templates_Module;
    // Entries follow Member's field order. For example, the filter row is kind 66 with width 500,
    // panel code 70 that is 160 wide and named CutoffReson, send buttons at x 385 with designed
    // tops 256 and 286, no ADD tooltip, no poly entries and no suggested save name.
    static const std::vector<Member> table = {
        {44, &T::Windows::Tmpl_Gated_ON, 566, 11, 224, "SeqGrpClk", 450, 259, 289, "Add current Sequence", false,
         "Ver2 Gated Seq Template"},
        {55, &T::Windows::Tmpl_Poly_ON, 566, 11, 224, "SeqGrpClk", 450, 258, 288, "Add current Sequence", true,
         "Ver2 Poly Seq Template"},
        {77, &T::Windows::Tmpl_Arp_ON, 566, 11, 224, "SeqGrpClk", 450, 259, 289, "Add current Sequence", false,
         "Ver2 Arp Template"},
        {66, &T::Windows::Tmpl_Filter_ON, 500, 70, 160, "CutoffReson", 385, 256, 286, nullptr, false, nullptr},
        {88, &T::Windows::Tmpl_Layer_ON, 470, 0, 0, nullptr, 346, 258, 288, nullptr, false, nullptr},
        {99, &T::Windows::Tmpl_FX_ON, 470, 5, 80, "fxcont", 348, 257, 287, nullptr, false, nullptr},
    };
    return table;
}

// Each button gets NoCommand, so what it does comes only from the connections the constructor
// makes. A null tooltip leaves the button without one.
QlbBut *makeButton(QWidget *parent, const char *name, QRect at, const QString &caption, const char *tooltip)
{
    auto *b = new QlbBut(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    if (tooltip)
        b->setToolTip(QString::fromLatin1(tooltip));
    b->SetMe(caption, QlbBut::NoCommand, 202);
    return b;
}

} // namespace

// Searches the table in order; a kind not in it gives null, which instance() passes on to its
// callers.
const TemplateWindow::Member *TemplateWindow::member(int kind)
{
    for (const Member &m : members())
        if (m.kind == kind)
            return &m;
    return nullptr;
}

// The QPointer in the made map turns null once its window is destroyed, and qobject_cast gives
// null for another type, so both cases read as no window.
TemplateWindow *TemplateWindow::existing(int kind)
{
    const std::map<int, QPointer<QObject>> &made = Templates_Module::windows().made;
    const auto it = made.find(kind);
    return it == made.end() ? nullptr : qobject_cast<TemplateWindow *>(it->second.data());
}

// An existing window is returned as it is, possibly hidden. A new one is registered before
// Event_Open, so any lookup by kind from then on finds it.
TemplateWindow *TemplateWindow::instance(int kind)
{
    if (TemplateWindow *w = existing(kind))
        return w;
    const Member *m = member(kind);
    if (!m)
        return nullptr;
    auto *w = new TemplateWindow(*m);
    Templates_Module::windows().made[kind] = w;
    w->Event_Open();
    w->show();
    return w;
}

void TemplateWindow::showWindow(int kind)
{
    TemplateWindow *w = instance(kind);
    if (!w)
        return;
    // Clears only the minimized bit and keeps any other state such as maximized, then shows,
    // raises and activates the window.
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}

void TemplateWindow::install()
{
    // One loader and producer pair per file kind. Each lambda captures the kind by value and looks
    // the window up on every call, so it never holds a stale pointer.
    for (const TemplateKinds::Kind &k : TemplateKinds::all()) {
        const int kind = k.code;
        Files_Module::setKindHandlers(
            k.fileType,
            [kind](const QByteArray &bytes) {
                // Making the window here also opens it and reads its library, before the file's
                // templates replace the list.
                TemplateWindow *w = instance(kind);
                if (!w)
                    return true; // no list to load into: nothing to say about the file
                const bool loaded = w->tpGrid()->Load_Templates(bytes);
                // The list is shown or hidden by what it now holds, even when the load changed
                // nothing.
                w->tpGrid()->setVisible();
                // A file of the kind that holds no template loads nothing, but is no wrong file.
                return loaded || TemplateKinds::PayloadRange(kind, bytes).has_value();
            },
            [kind] {
                TemplateWindow *w = instance(kind);
                // A kind outside the table has no window, so it produces an empty array.
                return w ? w->tpGrid()->Save_Templates() : QByteArray();
            });
    }
}

// A top-level window. Its minimum size equals its starting size, so it can grow but never shrink
// below the designed width and Height.
TemplateWindow::TemplateWindow(const Member &member)
    : QWidget(nullptr, Qt::Window)
    , m_member(member)
{
    setObjectName(QStringLiteral("Template_%1_Win").arg(member.kind));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(member.width, Height);
    setMinimumSize(member.width, Height);
    setMaximumSize(32000, 32000);
    setFocusPolicy(Qt::StrongFocus);

    // The controls in their designed order, which is also the tab order.
    m_grid = new TemplateGrid(this);
    m_grid->setObjectName(QStringLiteral("tpGrid"));
    // This height is only a starting value; ResizeMe sets it to a whole number of rows.
    m_grid->setGeometry(6, 32, 321, 244);

    m_add = makeButton(this, "ButAdd", QRect(86, 2, 78, 18), QStringLiteral("ADD"), member.addTooltip);
    connect(m_add, &QlbBut::Changed, this, [this] { ButAdd_Changed(); });

    m_load = makeButton(this, "ButLoad", QRect(6, 2, 78, 18), QStringLiteral("LOAD FROM..."), "Load to Templates");
    // Separators take positions too, so the items line up with PopMenuLoad's numbers: 0 From
    // File..., 1 separator, 2 to 5 user banks 1 to 4, 6 to 9 factory banks 1 to 4.
    m_load->AddMenuItem(QStringLiteral("From File..."), false);
    m_load->AddMenuItem(QStringLiteral("-"), false);
    for (int n = 1; n <= 4; ++n)
        m_load->AddMenuItem(QStringLiteral("From User Bank ") + QString::number(n), false);
    for (int n = 1; n <= 4; ++n)
        m_load->AddMenuItem(QStringLiteral("From Factory Bank ") + QString::number(n), false);
    if (member.polyLoadEntries) {
        m_load->AddMenuItem(QStringLiteral("-"), false);
        m_load->AddMenuItem(QStringLiteral("Active Sequencers from All Banks"), false);
    }
    connect(m_load, &QlbBut::PopMenu, this, [this](int entry) { ButLoad_PopMenu(entry); });

    m_save = makeButton(this, "ButSave", QRect(246, 2, 78, 18), QStringLiteral("SAVE"), "Save Templates");
    connect(m_save, &QlbBut::Changed, this, [this] { ButSave_Changed(); });

    m_edit = makeButton(this, "ButEdit", QRect(166, 2, 78, 18), QStringLiteral("EDIT"), nullptr);
    // Positions 0 Copy, 1 Paste, 2 separator, 3 Delete, 4 separator and 5 Clear All match
    // PopMenuEdit's numbering.
    for (const char *entry : {"Copy", "Paste", "-", "Delete", "-", "Clear All"})
        m_edit->AddMenuItem(QString::fromLatin1(entry), false);
    connect(m_edit, &QlbBut::PopMenu, this, [this](int entry) { ButEdit_PopMenu(entry); });

    // The table's top is only the designed place; ResizeMe moves both send buttons to the grid's
    // bottom edge.
    m_sendA = makeButton(this, "ButSendA", QRect(member.sendLeft, member.sendATop, 106, 18), QStringLiteral("SEND TO A"),
                         nullptr);
    connect(m_sendA, &QlbBut::Changed, this, [this] { Send(Layer::A); });

    m_led = new LedCheckClass(this);
    m_led->setObjectName(QStringLiteral("LedCheckClass1"));
    m_led->setGeometry(332, 2, 138, 20);
    // Send renames this caption after the target layer; a click only toggles the grid's AutoSend.
    m_led->Caption = QStringLiteral("Auto Dump");
    connect(m_led, &LedCheckClass::Clicked, this, [this] { LedCheckClass1_Clicked(); });

    m_sendB = makeButton(this, "ButSendB", QRect(member.sendLeft, member.sendBTop, 106, 18), QStringLiteral("SEND TO B"),
                         nullptr);
    connect(m_sendB, &QlbBut::Changed, this, [this] { Send(Layer::B); });

    // The layer window's panel code is 0, so m_panel stays null there, and every use of the panel
    // checks for that.
    if (member.panelCode != 0) {
        m_panel = new SeqGrp_Class(this);
        m_panel->setObjectName(QString::fromLatin1(member.panelName));
        m_panel->setGeometry(336, 32, member.panelWidth, 166);
        connect(m_panel, &SeqGrp_Class::ParamChanged, this,
                [this](qint64 index, qint64 value) { Panel_ParamChanged(index, value); });
    }
}

TemplateWindow::~TemplateWindow()
{
    // Clears the kind's open flag through the pointer to member, undoing what Event_Open set.
    Templates_Module::windows().*m_member.openFlag = false;
}

// The order matters here. InitializeMe must come before get_Title and PreLoad_Lib, since the title
// and library file depend on the kind, which is 0 until then. m_opened is set before ResizeMe so
// that later resize events lay the window out again.
void TemplateWindow::Event_Open()
{
    Templates_Module::windows().*m_member.openFlag = true;
    if (m_panel)
        m_panel->InitializeGateGroup(m_member.panelCode, m_grid->to_Layer);
    m_grid->InitializeMe(m_member.kind);
    setWindowTitle(m_grid->get_Title());
    m_grid->PreLoad_Lib();
    m_opened = true;
    ResizeMe();

    // From now on the quit's save-all writes the library, whether the window shows or not
    // (one step per kind for the run, whichever window is there then).
    const int kind = m_member.kind;
    const TemplateKinds::Kind *k = TemplateKinds::find(kind);
    // The step finds the window by kind when it runs instead of capturing this. It returns true
    // when no window exists, and otherwise PreSave_Lib's result, which is false for a failed or
    // held write.
    Additions_Module::addSaveStep({QString::fromLatin1(k->libraryFile), [kind] {
                                       TemplateWindow *w = existing(kind);
                                       return w == nullptr || w->tpGrid()->PreSave_Lib();
                                   },
                                   app_App_Path});
}

void TemplateWindow::ResizeMe()
{
    // Example: height 314, grid top 32 and row height 30 give trunc(282 / 30) = 9 rows, a grid 270
    // high. A row height of 0 gives 0 rows rather than a division by zero. The no-argument
    // setVisible then shows the grid only when it holds templates.
    m_grid->QWidget::setVisible(false);
    const qint64 rowHeight = m_grid->RowHeight();
    const qint64 rows = rowHeight > 0 ? qint64(std::trunc(double(height() - m_grid->y()) / double(rowHeight))) : 0;
    m_grid->resize(m_grid->width(), int(std::max<qint64>(0, rows) * rowHeight));
    m_grid->setVisible();
    // With the grid's bottom at 302 and buttons 18 high, SEND TO A goes to 302 - 36 - 10 = 256 and
    // SEND TO B to 256 + 18 + 10 = 284.
    m_sendA->move(m_sendA->x(), m_grid->y() + m_grid->height() - 2 * m_sendA->height() - 10);
    m_sendB->move(m_sendB->x(), m_sendA->y() + m_sendA->height() + 10);
}

void TemplateWindow::UpdateControls()
{
    if (!isVisible() || !m_panel)
        return;
    const Layer layer = m_grid->to_Layer;
    // The panel's indexes are byte positions in the whole program, so adding the layer's offset
    // addresses the target layer's copy of the same parameter.
    const qint64 offset = layerNumber(layer) * ProgramLayout::LayerSize;
    const V2_program &edit = Declaration_Module::EVL_EDIT();
    // Each panel code refreshes its own parameters: 11 the BPM and clock division, 70 the cutoff
    // and resonance, and 5 the effect mix.
    switch (m_member.panelCode) {
    case 11:
        m_panel->Par_SetValue(130 + offset, edit.get_BPM(layer));
        m_panel->Par_SetValue(131 + offset, edit.get_ClockDiv(layer));
        break;
    case 70:
        m_panel->Par_SetValue(22 + offset, edit.get_CutOff(layer));
        m_panel->Par_SetValue(23 + offset, edit.get_Resonance(layer));
        break;
    case 5:
        m_panel->Par_SetValue(117 + offset, edit.get_FXMix(layer));
        break;
    default:
        break;
    }
}

void TemplateWindow::Send(Layer layer)
{
    m_led->SetCaption(layer == Layer::A ? QStringLiteral("Auto Dump To A") : QStringLiteral("Auto Dump To B"));
    // to_Layer must be set before Send_Template, which writes into that layer.
    m_grid->to_Layer = layer;
    if (m_panel)
        m_panel->InitializeGateGroup(m_member.panelCode, layer);
    // A send by hand goes at once; an Auto Dump send still waiting for the wire is dropped.
    m_grid->cancelPendingSend();
    m_grid->Send_Template();
}

void TemplateWindow::ButLoad_PopMenu(int entry)
{
    m_grid->PopMenuLoad(entry);
}

void TemplateWindow::ButEdit_PopMenu(int entry)
{
    m_grid->PopMenuEdit(entry);
}

void TemplateWindow::ButAdd_Changed()
{
    m_grid->add_Current();
}

void TemplateWindow::ButSave_Changed()
{
    const TemplateKinds::Kind *k = TemplateKinds::find(m_member.kind);
    // A failed write has been reported where it failed; a cancelled dialog ends the command.
    (void)Files_Module::F_SAVE(k->fileType, m_member.saveName ? QString::fromLatin1(m_member.saveName) : QString());
}

void TemplateWindow::LedCheckClass1_Clicked()
{
    m_grid->AutoSend = !m_grid->AutoSend;
}

void TemplateWindow::Panel_ParamChanged(qint64 index, qint64)
{
    // The panel's record has written and sent the change; it shows what the edit buffer holds.
    m_panel->Par_SetValue(index, Declaration_Module::EVL_EDIT().byteAt(index));
}

void TemplateWindow::closeEvent(QCloseEvent *event)
{
    // During quit the close is accepted, so the window really closes.
    if (Additions_Module::QUITED()) {
        event->accept();
        return;
    }
    // The close box only hides the window: its list, selection, target and Auto Dump stay.
    event->ignore();
    hide();
}

void TemplateWindow::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Sequen_Module::MakeBackGround(g, width(), height());
}

void TemplateWindow::keyPressEvent(QKeyEvent *event)
{
    (void)KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void TemplateWindow::keyReleaseEvent(QKeyEvent *event)
{
    KeyboardKeys::keyUp(*event);
    event->accept();
}

void TemplateWindow::changeEvent(QEvent *event)
{
    // Each activation takes focus for the key handlers and refreshes the panel from the edit
    // buffer, which may have changed while the window was inactive.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setFocus(Qt::ActiveWindowFocusReason);
        UpdateControls();
    }
    QWidget::changeEvent(event);
}

void TemplateWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizes that come before Event_Open finishes are skipped, since the grid has no kind or rows
    // yet.
    if (m_opened)
        ResizeMe();
}
