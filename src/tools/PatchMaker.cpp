/*
 * Builds the Patch Maker window: two rows of 17 parameter-group selectors (layer A above, layer B
 * 22 pixels lower), three command buttons, a display and a layer source picker, all at fixed pixel
 * positions. Choosing a program layer in the picker makes Set_Patch_Layer hand that bank and
 * program to every ticked selector. A selector's Changed signal goes to ItemChanged, which copies
 * the whole layer or one group of the stored program into the edit buffer through Make_Change.
 * Sends share one timer: armSend starts it only when it is idle, and TimerSend_Action sends the
 * whole edit buffer once it fires or when the window closes.
 */
#include "tools/PatchMaker.h"

#include "controls/KeyboardKeys.h"
#include "controls/WindowUtils.h"
#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/DragTargets.h"
#include "controls/GroupPrgClass.h"
#include "controls/OLEDClass.h"
#include "controls/PatchLayGridCont.h"
#include "controls/QlbBut.h"
#include "controls/Sequen_Module_Background.h"
#include "controls/SkinFonts.h"
#include "library/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/SingleShotTimer.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/Ver_2_Module.h"
#include "tools/LayerSourcePicker.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

// One item's selector: which parameter group it edits and where its layer A box stands.
struct Selector
{
    // Copied into the selector's GroupType; 0 means the whole layer.
    int group;
    // Layer A's pixel position; layer B adds 22 to top.
    int left;
    int top;
};
// Item, its group and the place of its layer A member (layer B's stands 22 pixels lower).
constexpr Selector Selectors[PatchMaker::Items] = {
    {0, 95, 92},    {1, 110, 176},  {2, 110, 226},  {4, 110, 276},  {3, 110, 326},  {5, 110, 376},
    {8, 110, 426},  {6, 110, 476},  {9, 110, 526},  {10, 395, 176}, {18, 395, 226}, {11, 395, 279},
    {13, 395, 326}, {16, 395, 376}, {17, 395, 426}, {7, 395, 476},  {14, 395, 526}};

// A child label at fixed geometry in the skin's Arial font, with light grey text set through the
// palette.
QLabel *makeLabel(QWidget *parent, const QString &text, QRect at, int size, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(at);
    label->setFont(SkinFonts::Font(QStringLiteral("Arial"), size, bold));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(224, 224, 224));
    label->setPalette(pal);
    return label;
}

} // namespace

// Only the first call while no window is held builds one. Later calls ignore timers and return the
// held window, so the send timer comes from the service passed when the window was made.
PatchMaker *PatchMaker::instance(const TimerService &timers)
{
    if (!held())
        adopt(new PatchMaker(nullptr, timers));
    return held();
}

PatchMaker::PatchMaker(QWidget *parent, const TimerService &timers)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PatchMaker"));
    // Closing destroys the window. The destructor then detaches the timer callback, because that
    // callback captures this.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Patch Maker"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(828, 617);
    setFocusPolicy(Qt::StrongFocus);

    // The timer comes from the injected service so a test can fire the timeout by hand.
    m_timer = timers.makeTimer();
    m_timer->onTimeout = [this] { TimerSend_Action(); };

    makeLabel(this, QStringLiteral("Layer A"), QRect(22, 92, 70, 20), 14, true)->setObjectName(QStringLiteral("STL0"));
    makeLabel(this, QStringLiteral("Layer B"), QRect(22, 116, 70, 20), 14, true)->setObjectName(QStringLiteral("STL1"));
    makeLabel(this, QStringLiteral("Copy from:"), QRect(583, 98, 84, 20), 12, false)->setObjectName(QStringLiteral("LayerLab3"));

    // Row 0 is layer A and row 1 is layer B, from layerNumber. For example item 3 of layer B uses
    // Selectors[3] = {4, 110, 276} and lands at (110, 298). Item 0 is 171 pixels wide, the others
    // 160.
    for (Layer layer : BothLayers) {
        const int row = layerNumber(layer);
        for (int i = 0; i < Items; ++i) {
            auto *s = new GroupPrgClass(this);
            s->setObjectName(QStringLiteral("GroupPrg%1%2").arg(layer == Layer::A ? QLatin1Char('A') : QLatin1Char('B')).arg(i));
            s->setGeometry(Selectors[i].left, Selectors[i].top + 22 * row, i == 0 ? 171 : 160, 22);
            s->GroupType = Selectors[i].group;
            // Each lambda captures its own layer and index, so two handlers serve all 34
            // selectors.
            connect(s, &GroupPrgClass::SelectChange, this, [this, layer, i] { SelectChange(layer, i); });
            connect(s, &GroupPrgClass::Changed, this, [this, layer, i](bool arm) { ItemChanged(layer, i, arm); });
            m_items[size_t(row)][size_t(i)] = s;
        }
    }

    // A button's index is both its key in m_buttons and the case ButF_Changed switches on: 0
    // close, 1 write, 2 add to library.
    const auto command = [this](int index, QRect at, const QString &caption) {
        auto *b = new QlbBut(this);
        b->setObjectName(QStringLiteral("ButF%1").arg(index));
        b->Index = index;
        b->setGeometry(at);
        b->SetMe(caption, QlbBut::NoCommand, 202);
        connect(b, &QlbBut::Changed, this, [this, index] { ButF_Changed(index); });
        m_buttons[index] = b;
    };
    command(2, QRect(399, 10, 120, 18), QStringLiteral("ADD TO LIBRARY"));
    command(1, QRect(529, 10, 80, 18), QStringLiteral("WRITE"));
    command(0, QRect(735, 582, 60, 18), QStringLiteral("CLOSE"));

    m_oled = new OLEDClass(this);
    m_oled->setObjectName(QStringLiteral("OLED"));
    m_oled->setGeometry(95, 3, 240, 70);

    // layerChosen passes on only the layer. Set_Patch_Layer reads the bank and program back from
    // the picker.
    m_picker = new LayerSourcePicker(this, QPoint(583, 126), QRect(583, 176, 212, 394), QStringLiteral("BUT_A"));
    connect(m_picker, &LayerSourcePicker::layerChosen, this, [this](qint64, Layer layer) { Set_Patch_Layer(layer); });

    // Opening: the first user bank.
    m_picker->PopulateList(0);
}

PatchMaker::~PatchMaker()
{
    // The callback is cleared before the stop so the timer has nothing left to call on a destroyed
    // window.
    m_timer->onTimeout = nullptr;
    m_timer->stop();
}

GroupPrgClass *PatchMaker::item(Layer layer, int index) const
{
    // An index outside 0-16 gives null instead of reading past the array.
    if (index < 0 || index >= Items)
        return nullptr;
    return m_items[size_t(layerNumber(layer))][size_t(index)];
}

GroupPrgClass *PatchMaker::GroupPrgA(int index) const
{
    return item(Layer::A, index);
}

GroupPrgClass *PatchMaker::GroupPrgB(int index) const
{
    return item(Layer::B, index);
}

QlbBut *PatchMaker::ButF(int index) const
{
    // find rather than operator[], so an unknown index gives null without inserting an entry.
    const auto it = m_buttons.find(index);
    return it == m_buttons.end() ? nullptr : it->second;
}

QlbBut *PatchMaker::BUT_A(int index) const
{
    return m_picker->button(index);
}

PatchLayGridCont *PatchMaker::LayGrid() const
{
    return m_picker->LayGrid();
}

void PatchMaker::ShowMe()
{
    // Clears only the minimized bit, keeping any other window state such as maximized, before
    // raising.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    bringToFront(this);
}

// Within one layer, item 0 and items 1-16 exclude each other: picking a group unticks the
// whole-layer item, and picking the whole layer unticks every group. The other layer is left
// alone. SetSelected(false) is called only on selectors that are ticked.
void PatchMaker::SelectChange(Layer layer, int index)
{
    GroupPrgClass *whole = item(layer, 0);
    if (index != 0) {
        if (whole->Selected)
            whole->SetSelected(false);
        return;
    }
    for (int i = 1; i < Items; ++i) {
        if (item(layer, i)->Selected)
            item(layer, i)->SetSelected(false);
    }
}

void PatchMaker::Set_Patch_Layer(Layer layer)
{
    // Recorded before the picker is checked, so it holds even when nothing is chosen. ItemChanged
    // reads it as the layer the copy is taken from.
    fromCurLayer = layer;
    qint64 bank = 0;
    qint64 program = 0;
    if (!m_picker->chosen(bank, program))
        return;
    // In each column a ticked whole-layer item takes the program and the groups are skipped;
    // otherwise every ticked group takes it. One armSend follows all of them.
    for (Layer column : BothLayers) {
        if (item(column, 0)->Selected) {
            item(column, 0)->SelectItem(bank, program, true, false);
            continue;
        }
        for (int i = 1; i < Items; ++i) {
            if (item(column, i)->Selected)
                item(column, i)->SelectItem(bank, program, true, false);
        }
    }
    armSend();
}

void PatchMaker::ItemChanged(Layer layer, int index, bool arm)
{
    GroupPrgClass *s = item(layer, index);
    // A bank or program outside the stored table returns before any copy or send, for example a
    // negative gBank.
    if (s->gBank < 0 || s->gBank >= Declaration_Module::BankSlots || s->gProg < 0 || s->gProg >= Declaration_Module::ProgramSlots)
        return;
    const V2_program &source = Declaration_Module::V2_PROG()[size_t(s->gBank)][size_t(s->gProg)];
    Make_Change(s->GroupType, layer, fromCurLayer, source);
    // After a whole-layer copy every group selector of that layer is pointed at the same bank and
    // program.
    if (s->GroupType == 0) {
        for (int i = 1; i < Items; ++i)
            item(layer, i)->SelectItem(s->gBank, s->gProg, false, false);
    }
    // With arm false the edit buffer changes but no send is scheduled.
    if (arm)
        armSend();
}

void PatchMaker::Make_Change(qint64 group, Layer targetLayer, Layer sourceLayer, const V2_program &source)
{
    // Group 0 copies the whole layer; any other GroupType copies one group. The target is the
    // selector's own layer, the source the layer last chosen in the picker.
    if (group == 0)
        Declaration_Module::EVL_EDIT().Fun_SetLayer(targetLayer, sourceLayer, source);
    else
        Declaration_Module::EVL_EDIT().Fun_SetGroup(targetLayer, sourceLayer, group, source);
}

void PatchMaker::armSend()
{
    // A wait already running is kept: its send carries every copy made before it.
    if (!m_timer->isActive())
        m_timer->start(SendDelayMs);
}

void PatchMaker::TimerSend_Action()
{
    // Stopping first means a direct call, as from closeEvent, leaves no timeout pending. The whole
    // edit buffer is sent, not just the part that changed.
    m_timer->stop();
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(Declaration_Module::EVL_EDIT(), true);
}

void PatchMaker::ButF_Changed(int index)
{
    // 1 asks for the dump to write. 2 adds the edit buffer's image to the library under its
    // category and then refreshes the Bank Manager's library view when one exists; with no library
    // it does nothing. Any other index does nothing.
    switch (index) {
    case 0:
        close();
        break;
    case 1:
        ZUZ_MIDI_Module::req_DUMP_toWRITE();
        break;
    case 2: {
        if (!NewLibrary_Module::PLIB())
            break;
        const qint64 category = Declaration_Module::EVL_EDIT().Cat();
        NewLibrary_Module::PLIB()->AddItem(Declaration_Module::EVL_EDIT().image(), category);
        if (DragTargets::LibraryView *view = DragTargets::BankManagerLibrary())
            view->DISPLAY_CATS();
        break;
    }
    default:
        break;
    }
}

void PatchMaker::closeEvent(QCloseEvent *event)
{
    // Copies made within the last 200 ms have changed the edit buffer but not yet reached the
    // editor and the instrument: they go now, before the window is gone.
    if (m_timer->isActive())
        TimerSend_Action();
    QWidget::closeEvent(event);
}

void PatchMaker::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // In dark appearance the background is left unpainted; otherwise it is black with the
    // sequencer background over it.
    if (!Additions_Module::isDarkAppearance()) {
        g.fillRect(rect(), Qt::black);
        Sequen_Module::MakeBackGround(g, width(), height());
    }
    g.setPen(QColor::fromRgb(0xFFFFFF));
    g.setFont(SkinFonts::Font(QStringLiteral("System"), 10));
    g.drawText(QPoint(400, 46), QStringLiteral("Select layers or groups of parameters to be modified "));
    g.drawText(QPoint(400, 60), QStringLiteral("then select program layers from the list."));
    g.setFont(SkinFonts::Font(QStringLiteral("System"), 11));
    // Captions come from layer A's selectors only, since layer B's carry the same groups 22 pixels
    // lower. A group outside GrpName gets no caption.
    for (int i = 1; i < Items; ++i) {
        const GroupPrgClass *s = item(Layer::A, i);
        const qint64 group = s->GroupType;
        if (group < 0 || size_t(group) >= Ver_2_Module::GrpName.size())
            continue;
        // The right column's captions start further left than the left column's, so that its
        // widest, "GATED SEQUENCER", ends as far before its box as "LOWPASS FILTER" does (some
        // 6 pixels).
        const int x = s->x() - (i <= 8 ? 100 : 116);
        g.drawText(QPoint(x, s->y() + 15), Ver_2_Module::GrpName[size_t(group)]);
    }
}

void PatchMaker::keyPressEvent(QKeyEvent *event)
{
    // Keys go to the shared keyboard handler and are always accepted, so none is passed on.
    KeyboardKeys::keyDown(*event, true);
    event->accept();
}

void PatchMaker::changeEvent(QEvent *event)
{
    // Each activation shows the edit buffer's current name and category on the display, which may
    // have changed while the window was behind others. The window then takes focus so keys reach
    // keyPressEvent.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        V2_program &edit = Declaration_Module::EVL_EDIT();
        m_oled->setLCD(QString::fromUtf8(edit.Name()), edit.Category(), QString());
        setFocus(Qt::ActiveWindowFocusReason);
    }
    QWidget::changeEvent(event);
}
