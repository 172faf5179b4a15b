/*
 * The Morpher view builds its controls in the constructor, and OpenMe then fills both pickers and
 * applies an opening preset. Picking in either picker calls SetPrograms, which copies the two
 * picked programs into the generator's MOM_V12 and DAD_V12, runs Morph_Function, and then sends
 * and draws one step read from MorpherModule::Morphers. Slider moves go through qSv_Change, which
 * uses SlidTag to skip a step already sent, and through drawGraph, which paints the generator's
 * graph into the canvas picture. A step is copied into the edit buffer at once, while its dump is
 * handed to m_gate, which by default queues it on the WireGate.
 */
#include "generator/MorpherCont.h"

#include "core/app/CommandDispatch.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declarations.h"
#include "controls/LedCheckBox.h"
#include "controls/LscrollClass.h"
#include "controls/QlbBut.h"
#include "controls/QlbGridCont.h"
#include "controls/Sequen_Module_Background.h"
#include "controls/SkinFonts.h"
#include "generator/GenFilters_cont.h"
#include "generator/GeneratorControls.h"
#include "generator/MorphScreenClass.h"
#include "core/model/MorpherModule.h"
#include "core/midi/WireGate.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "controls/PadControl.h"

#include <QLabel>
#include <QPainter>

namespace {

// The graph rectangle is given both to the canvas (setBounds) and to the generator
// (mh_InitializeMe), so the graph drawn matches the picture it is drawn into.
constexpr int GraphLeft = 10;
constexpr int GraphTop = 10;
constexpr int MorphGraphWidth = 607;
constexpr int MorphGraphHeight = 130;
// Highest step index, used as the upper bound in sendStep and as the step picker B resets to; if
// MorphSteps is 101, it is 100, the slider's Max.
constexpr qint64 LastStep = MorpherModule::MorphSteps - 1;
// The morpher leaves the two slow LFO frequencies out unless its settings say otherwise.
constexpr int DefaultExcluded[] = {59, 60};

// The source buttons: index, left, top, width (the same rows for both pickers, B 397 further
// right).
constexpr GeneratorControls::SourcePlace SourceButtons[] = {{0, 10, 174, 50},  {1, 63, 174, 50},  {2, 116, 174, 50}, {3, 169, 174, 50},
                                          {4, 10, 195, 50},  {5, 63, 195, 50},  {6, 116, 195, 50}, {7, 169, 195, 50},
                                          {10, 10, 216, 50}, {11, 63, 216, 80}};
// Added to each button's left for picker B: the first B button sits at 10 + 397 = 407, the left
// edge of the B picker.
constexpr int PickerBOffset = 397;

// Only a program whose image has exactly ProgramLayout::ImageSize bytes is shown and sent;
// sendStep drops any other.
bool wholeImage(const V2_program &p)
{
    return p.image().size() == ProgramLayout::ImageSize;
}

} // namespace

MorpherCont::MorpherCont(QWidget *parent)
    : GeneratorView(parent)
    , m_wire(std::make_unique<WireGate>())
{
    // The default gate forwards every send to m_wire, which is created in the initializer list
    // before this lambda can run; setDumpGate may replace it.
    m_gate = [this](std::function<void()> send) { m_wire->submit(std::move(send)); };
    setObjectName(QStringLiteral("Morpher"));
    resize(1012, 632);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);

    m_gft = new GenFilters_cont(this);
    m_gft->setObjectName(QStringLiteral("GFT"));
    m_gft->setGeometry(628, 28, 383, 620);
    connect(m_gft, &GenFilters_cont::OpenMe, this, [this] { GFT_OpenMe(); });
    connect(m_gft, &GenFilters_cont::Changed, this, [this] { GFT_Changed(); });

    // Horizontal slider over steps 0 to 100, moving 10 per page and starting at 0; its caption is
    // the value as a percentage.
    m_scr = new LscrollClass(this);
    m_scr->setObjectName(QStringLiteral("SCR"));
    m_scr->setGeometry(172, 150, 280, 16);
    m_scr->Orient = 1;
    m_scr->Max = 100;
    m_scr->LargeChange = 10;
    m_scr->Value = 0;
    m_scr->GetCaption = [this] { return SCR_GetCaption(); };
    connect(m_scr, &LscrollClass::Changed, this, [this] { SCR_Changed(); });

    // Both pickers use the same button table; picker B's buttons are shifted right by
    // PickerBOffset.
    for (const GeneratorControls::SourcePlace &s : SourceButtons)
        GeneratorControls::addSource(m_butA, this, QStringLiteral("BUT_A"), s, 0, [this](int index) { BUT_A_Changed(index); });
    for (const GeneratorControls::SourcePlace &s : SourceButtons)
        GeneratorControls::addSource(m_butB, this, QStringLiteral("BUT_B"), s, PickerBOffset,
                                     [this](int index) { BUT_B_Changed(index); });

    m_prga = GeneratorControls::makePicker(this, "PrGA", QRect(10, 245, 210, 222));
    m_prgb = GeneratorControls::makePicker(this, "PrGB", QRect(407, 245, 210, 222));
    m_prga->GetCaption = [this](qint64 row, qint64 column) { return PrGA_GetCaption(row, column); };
    m_prgb->GetCaption = [this](qint64 row, qint64 column) { return PrGB_GetCaption(row, column); };
    connect(m_prga, &QlbGridCont::ValueChanged, this, [this](qint64 row) { PrGA_ValueChanged(row); });
    connect(m_prgb, &QlbGridCont::ValueChanged, this, [this](qint64 row) { PrGB_ValueChanged(row); });

    m_pad = new PadControl(this);
    m_pad->setObjectName(QStringLiteral("PadC"));
    m_pad->setGeometry(223, 245, 180, 380);
    // A release on the pad asks nothing of the view.

    const auto makeReset = [this](const char *name, int left, const char *tip) {
        // Builds a small check box at height 218 with white 11-point text; only the tooltip and
        // left edge differ between the two boxes.
        auto *box = new GF_CheckClass(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(left, 218, 64, 13);
        box->GroupType = 1;
        box->fcolor = QColor::fromRgb(0xFFFFFF);
        box->tSize = 11;
        box->setToolTip(QString::fromLatin1(tip));
        return box;
    };
    // Ticked, picking in A jumps to step 0 (all A) and picking in B jumps to LastStep (all B);
    // unticked, the slider stays where it is.
    m_resetM = makeReset("ResetMBut", 155, "If enabled, selecting preset will reset to 0%");
    m_resetD = makeReset("ResetDBut", 551, "If enabled, selecting preset will reset to 100%");

    m_add = GeneratorControls::makeButton(this, QStringLiteral("BUT_ADD1"), 0, QRect(628, 4, 92, 16), QStringLiteral("Add to Lib"), 202);
    m_write = GeneratorControls::makeButton(this, QStringLiteral("BUT_WRITE1"), 0, QRect(723, 4, 92, 16), QStringLiteral("Write"), 202);
    connect(m_add, &QlbBut::Changed, this, [this] { BUT_ADD1_Changed(); });
    connect(m_write, &QlbBut::Changed, this, [this] { BUT_WRITE1_Changed(); });

    const auto makeLabel = [this](const char *name, int top) {
        // Each label reads "Morph" until SetPrograms writes the picked pair into it.
        auto *label = new QLabel(QStringLiteral("Morph"), this);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(232, top, 163, 16);
        label->setFont(SkinFonts::Font(QStringLiteral("System"), 12, true));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor::fromRgb(0xF7F7F7));
        label->setPalette(pal);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setWordWrap(false);
        return label;
    };
    m_labelT = makeLabel("mLabelT", 178);
    m_labelM = makeLabel("mLabelM", 198);
    m_labelB = makeLabel("mLabelB", 218);

    m_screen = new MorphScreenClass(this);
    m_screen->setObjectName(QStringLiteral("Morph_Screen"));
    m_screen->setGeometry(263, 28, 100, 100);
    // setBounds replaces the geometry set just above. It puts the canvas at the graph rectangle
    // inside the two frames that init_BUFF draws (8,8 to 618,141 on the inner frame) and gives PPP
    // that size.
    m_screen->setBounds(GraphLeft, GraphTop, MorphGraphWidth, MorphGraphHeight);

    // The panel opens now that its handlers are in place: its list, then the default
    // exclusions.
    m_gft->Event_Open();

    // Both reset boxes start ticked.
    m_resetM->Value = true;
    m_resetD->Value = true;
    // Builds the background for the constructor's 1012 by 632 size; paintEvent rebuilds it
    // whenever the size changes.
    init_BUFF();
}

MorpherCont::~MorpherCont() = default;

QlbBut *MorpherCont::BUT_A(int index) const
{
    return GeneratorControls::buttonAt(m_butA, index);
}

QlbBut *MorpherCont::BUT_B(int index) const
{
    return GeneratorControls::buttonAt(m_butB, index);
}

// ---- Operations ----

GeneratParClass *MorpherCont::GEN_OBJ() const
{
    return m_gft->GEN_OBJ();
}

void MorpherCont::LoadPref()
{
    m_gft->LoadPref();
}

// The generator's graph is set to the canvas rectangle before any step is drawn. SetMorphPreset
// then fills both pickers with bank 4, so the banks 0 and 4 given here are replaced at once.
void MorpherCont::OpenMe()
{
    Loaded = true;
    m_gft->GEN_OBJ()->mh_InitializeMe(GraphLeft, GraphTop, MorphGraphWidth, MorphGraphHeight);
    m_prga->Populate_Bank(0);
    m_prgb->Populate_Bank(4);
    SetMorphPreset(4, 50, 4, 93, 41, 1);
}

// SetPrograms(0) computes the steps and shows step 0. The slider is then moved to step; when it
// already stands there, the send and redraw that a move would bring are done directly (qSv_Change
// sends nothing if the step was already sent).
void MorpherCont::SetMorphPreset(qint64 bankA, qint64 rowA, qint64 bankB, qint64 rowB, qint64 step, qint64 padPreset)
{
    m_prga->Populate_Bank(bankA);
    m_prgb->Populate_Bank(bankB);
    m_prga->Row = rowA;
    m_prgb->Row = rowB;
    SetPrograms(0);
    if (m_scr->Value != step) {
        m_scr->SetPosition(step);
    } else {
        qSv_Change();
        drawGraph();
    }
    m_pad->Set_Preset(padPreset);
}

void MorpherCont::SetPrograms(qint64 step)
{
    qint64 bankA = 0, programA = 0, bankB = 0, programB = 0;
    // With no valid pick in either picker, nothing changes: the labels, the steps and the edit
    // buffer all keep their old contents.
    if (!GeneratorControls::picked(m_prga, m_prga->Row, bankA, programA)
        || !GeneratorControls::picked(m_prgb, m_prgb->Row, bankB, programB))
        return;
    const V2_program &a = Declaration_Module::V2_PROG()[size_t(bankA)][size_t(programA)];
    const V2_program &b = Declaration_Module::V2_PROG()[size_t(bankB)][size_t(programB)];
    m_labelT->setText(Declaration_Module::FormatPrg(bankA, programA) + QStringLiteral("  ") + a.trimName());
    m_labelM->setText(QStringLiteral(" to -> "));
    m_labelB->setText(Declaration_Module::FormatPrg(bankB, programB) + QStringLiteral("  ") + b.trimName());

    GeneratParClass *gen = m_gft->GEN_OBJ();
    // Each parent is reset to a default program before the picked one is copied in.
    gen->MOM_V12 = V2_program();
    gen->MOM_V12.CopyFrom(a);
    gen->DAD_V12 = V2_program();
    gen->DAD_V12.CopyFrom(b);
    gen->Morph_Function();

    // Setting both SlidTag and Value to -1 makes whatever SetPosition lands on count as new. If
    // the slider's Changed has already run SCR_Changed, SlidTag equals Value and nothing is sent
    // twice. Otherwise the step is sent and drawn here; for example, for step 0, Value 0 differs
    // from SlidTag -1.
    SlidTag = -1;
    m_scr->Value = -1;
    m_scr->SetPosition(step);
    if (m_scr->Value != SlidTag) {
        qSv_Change();
        drawGraph();
    }
    m_screen->update();
}

void MorpherCont::setBounds(int left, int top, int width, int height)
{
    place(left, top, width, height);
    setSize();
}

void MorpherCont::setSize()
{
    const int h = height();
    if (h < 10)
        return;
    // Both pickers reach down to 10 px above the view's bottom; for example, with a height of 632
    // and a picker top of 245, each becomes 377 px tall. Sizes under 10 px are skipped.
    const int g = h - m_prga->y() - 10;
    if (g < 10)
        return;
    m_prga->resize(m_prga->width(), g);
    m_prgb->resize(m_prgb->width(), g);
    // The exclusion panel stands lower than the view's top: it ends with the view, its list
    // and scroll bar inside.
    const int panelHeight = h - m_gft->y();
    if (panelHeight >= 10)
        m_gft->ResizeMe(panelHeight);
}

// Asks m_wire directly, so a gate installed with setDumpGate that does not use the WireGate leaves
// this false.
bool MorpherCont::dumpWaiting() const
{
    return m_wire->hasPending();
}

// The step recomputed is the one the slider currently shows, since GFT_Changed passes
// m_scr->Value.
void MorpherCont::settingsLoaded()
{
    // The steps were computed with the default exclusions; the loaded ones replace them.
    GFT_Changed();
}

// ---- Sending ----

void MorpherCont::qSv_Change()
{
    const qint64 s = m_scr->Value;
    // Sends only when the slider's value differs from the step last recorded, so repeated Changed
    // signals at the same step send once.
    if (s == SlidTag)
        return;
    sendStep(s);
    // Recorded even when sendStep drops the step as out of range or incomplete, so that value is
    // not tried again until the slider moves or SetPrograms resets SlidTag.
    SlidTag = s;
}

void MorpherCont::sendStep(qint64 step)
{
    // Rejects -1 (SetPrograms' marker) and anything past LastStep.
    if (step < 0 || step > LastStep)
        return;
    const V2_program &program = MorpherModule::Morphers()[size_t(step)];
    if (!wholeImage(program))
        return;
    // The editor shows the step now; its dump goes out when the wire is free, unless a newer
    // step has replaced it by then.
    Declaration_Module::EVL_EDIT().CopyFrom(program);
    Declaration_Module::EVL_EDIT().Display_Sound();
    // The queued send owns its own copy, so a later Morph_Function that refills Morphers cannot
    // change a dump still waiting for the wire.
    V2_program copy(program);
    // A send that failed has been reported by the sender.
    auto send = [copy = std::move(copy)] { (void)ZZZZZ::Send_Edit_Program(copy, false); };
    // An empty gate runs the send at once.
    if (m_gate)
        m_gate(std::move(send));
    else
        send();
}

void MorpherCont::drawGraph()
{
    // The graph for the current slider value is painted straight into the canvas picture; the
    // painter is ended before update, so the repaint sees the finished picture.
    QPainter p(&m_screen->PPP);
    m_gft->GEN_OBJ()->mh_SetGraph(&p, m_scr->Value);
    p.end();
    m_screen->update();
}

// ---- Handlers ----

void MorpherCont::GFT_OpenMe()
{
    // Runs when the panel opens in the constructor; the default exclusions are set inside an
    // applying scope.
    const Declarations::ApplyingScope applying;
    for (int entry : DefaultExcluded)
        m_gft->setExcluded(entry, true);
}

void MorpherCont::GFT_Changed()
{
    // The exclusions changed, so the steps are recomputed and the slider keeps its step.
    SetPrograms(m_scr->Value);
}

void MorpherCont::SCR_Changed()
{
    // The step is sent before the graph is redrawn for the same value.
    qSv_Change();
    drawGraph();
}

QString MorpherCont::SCR_GetCaption() const
{
    // For example, a slider value of 41 shows "41 %".
    return QStringLiteral("%1 %").arg(m_scr->Value);
}

void MorpherCont::BUT_A_Changed(int index)
{
    // Refills picker A from the source chosen by the button's index.
    GeneratorControls::fillFrom(m_prga, index);
}

void MorpherCont::BUT_B_Changed(int index)
{
    GeneratorControls::fillFrom(m_prgb, index);
}

QString MorpherCont::PrGA_GetCaption(qint64 row, qint64 column) const
{
    return GeneratorControls::cellText(m_prga, row, column);
}

QString MorpherCont::PrGB_GetCaption(qint64 row, qint64 column) const
{
    return GeneratorControls::cellText(m_prgb, row, column);
}

void MorpherCont::PrGA_ValueChanged(qint64)
{
    // With Reset ticked, a new A starts at step 0; otherwise, for example, a slider at 41 stays at
    // 41.
    SetPrograms(m_resetM->Value ? 0 : m_scr->Value);
}

void MorpherCont::PrGB_ValueChanged(qint64)
{
    // With Reset ticked, a new B starts at LastStep, the pure B end.
    SetPrograms(m_resetD->Value ? LastStep : m_scr->Value);
}

void MorpherCont::BUT_ADD1_Changed()
{
    // Hands the current edit buffer to the librarian; nothing happens when no command target is
    // registered.
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->AddToLibrarian(Declaration_Module::EVL_EDIT());
}

void MorpherCont::BUT_WRITE1_Changed()
{
    ZUZ_MIDI_Module::req_DUMP_toWRITE();
}

// ---- Painting and keys ----

void MorpherCont::init_BUFF()
{
    // Rebuilds only on a size change. The cached size starts at 0, so the first call at the
    // constructor's size builds it.
    if (width() == m_gwidth && height() == m_gHeight)
        return;
    // The size is at least 1 by 1, so a zero-sized view still gets a valid image.
    m_buff = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32_Premultiplied);
    m_gwidth = width();
    m_gHeight = height();
    QPainter bgh(&m_buff);
    Sequen_Module::MakeBackGround(bgh, width(), height());
    bgh.setPen(QColor::fromRgb(0x606060));
    bgh.setBrush(Qt::NoBrush);
    // Two nested grey frames around the graph area.
    bgh.drawRect(6, 6, 614, 137);
    bgh.drawRect(8, 8, 610, 133);
    bgh.setPen(QColor::fromRgb(0xFFFFFF));
    bgh.setFont(SkinFonts::Font(QStringLiteral("Helvetical"), 11));
    // The "Reset" captions are baked into the background, 26 px right of and 10 px below each
    // box's top-left corner.
    for (const GF_CheckClass *box : {m_resetM, m_resetD})
        bgh.drawText(QPoint(box->x() + 26, box->y() + 10), QStringLiteral("Reset"));
}

void MorpherCont::paintEvent(QPaintEvent *)
{
    // The widget is opaque, so the whole buffer is drawn each time; child controls paint
    // themselves on top.
    init_BUFF();
    QPainter g(this);
    g.drawImage(0, 0, m_buff);
}
