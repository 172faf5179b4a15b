/*
 * Builds and runs the gated-sequencer panel for one layer. It holds four step strips, each with a
 * running-step strip above it and reset, functions and edit buttons beside it, plus clock,
 * destination and mode groups and a slider/pen mode button. SetLayer points the strips and groups
 * at a layer, and Sequencer_SetValue_GS then refreshes them from the edit buffer. Slider moves go
 * out through the gate model as step values; the functions and step-editor buttons pass the layer
 * to callbacks that may be unset. Groups are kept in a map keyed by panel-group code.
 */
#include "sequencer/SeqCON.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_Sequencers.h"
#include "core/app/MenuPresenter.h"
#include "core/app/Seq_Module.h"
#include "controls/Back_Module.h"
#include "controls/QlbBut.h"
#include "controls/SeqGrp_Class.h"
#include "controls/SkinFonts.h"
#include "core/model/PanelGroup.h"
#include "core/model/ProgramLayout.h"
#include "core/model/SeqGateClass.h"
#include "core/model/Ver_2_Module.h"
#include "sequencer/RunGTClass.h"
#include "sequencer/SeqClass.h"

#include <QLabel>
#include <QPainter>

namespace {

// The top edge of a row's strip; the buttons, groups and runner strips of that row are placed
// relative to it.
int rowTop(int track) { return SeqCON::FirstRowTop + SeqCON::RowPitch * track; }

QLabel *makeLabel(QWidget *parent, const QString &text, QRect bounds, int size, bool bold, QRgb colour)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(bounds);
    label->setFont(SkinFonts::Font(QStringLiteral("System"), size, bold));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    label->setPalette(palette);
    // The background is translucent so the panel's tiled backdrop shows behind the text.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// A row button: "BANKS" until it opens, then its caption in the 9999 style given.
QlbBut *makeButton(QWidget *parent, QRect bounds, int index, const QString &caption, int style)
{
    auto *button = new QlbBut(parent);
    button->setGeometry(bounds);
    button->Index = index;
    button->Caption = QStringLiteral("BANKS");
    // The button itself is the connection's context, so the connection ends when the button is
    // deleted; each opening sets the style and caption again.
    QObject::connect(button, &QlbBut::OpenMe, button, [button, caption, style] {
        button->SetMe(QString(), QlbBut::NoCommand, style);
        button->SetCaption(caption);
    });
    return button;
}

} // namespace

SeqCON::SeqCON(QWidget *parent) : QWidget(parent)
{
    resize(DesignWidth, DesignHeight);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The panel stays hidden until its owner shows it, and all of its children are made up front.
    setVisible(false);
    CreateControls();
}

void SeqCON::CreateControls()
{
    for (int t = 0; t < 4; ++t) {
        auto *strip = new SeqClass(this);
        strip->setGeometry(181, rowTop(t), 458, 140);
        strip->SeqIndex = t;
        strip->Index = t;
        strip->Event_Open();
        connect(strip, &SeqClass::Value_Changed, this,
                [this, t](qint64 step, qint64 value) { SeqC_Value_Changed(t, step, value); });
        // A click on a step caption has no effect here.
        m_seqC[t] = strip;
    }
    m_layT = makeLabel(this, QStringLiteral("A"), QRect(15, 24, 40, 32), 30, true, 0xDCBA45);
    m_staticText1 = makeLabel(this, QStringLiteral("Layer"), QRect(15, 12, 40, 12), 11, false, 0xE5E5E5);
    for (int t = 0; t < 4; ++t) {
        m_butR[t] = makeButton(this, QRect(90, rowTop(t) + 60, 74, 16), t, QStringLiteral("RESET"), 203);
        connect(m_butR[t], &QlbBut::Changed, this, [this, t] { But_R_Changed(t); });
    }
    for (int t = 0; t < 4; ++t) {
        m_butF[t] = makeButton(this, QRect(90, rowTop(t) + 84, 74, 16), t, QStringLiteral("FUNCTIONS"), 203);
        connect(m_butF[t], &QlbBut::Changed, this, [this, t] { But_F_Changed(t); });
    }
    for (int t = 0; t < 4; ++t) {
        m_butE[t] = makeButton(this, QRect(90, rowTop(t) + 108, 74, 16), t, QStringLiteral("EDIT"), 203);
        connect(m_butE[t], &QlbBut::Changed, this, [this, t] { But_E_Changed(t); });
    }
    const auto addGroup = [this](qint64 index, QRect bounds) {
        auto *group = new SeqGrp_Class(this);
        group->setGeometry(bounds);
        m_sGrp[index] = group;
    };
    addGroup(PanelGroup::Clock, QRect(674, 12, 224, 166));
    for (int t = 0; t < 4; ++t)
        addGroup(PanelGroup::GatedDestination1 + t, QRect(79, rowTop(t) + 6, 90, 36));
    addGroup(PanelGroup::GatedMode, QRect(736, 190, 100, 36));
    m_butMode = makeButton(this, QRect(15, 72, 40, 18), 0, QStringLiteral("MODE"), 202);
    connect(m_butMode, &QlbBut::Changed, this, [this] { But_Mode_Changed(); });
    for (int t = 0; t < 4; ++t) {
        auto *runner = new RunGTClass(this);
        // Six pixels tall, directly above its strip, with the same left edge and width.
        runner->setGeometry(181, rowTop(t) - 6, 458, 6);
        m_runGT[t] = runner;
    }
}

// Each of these accessors gives nullptr for a track outside 0-3.
SeqClass *SeqCON::SeqC(qint64 track) const { return track >= 0 && track < 4 ? m_seqC[std::size_t(track)] : nullptr; }

RunGTClass *SeqCON::RunGT(qint64 track) const
{
    return track >= 0 && track < 4 ? m_runGT[std::size_t(track)] : nullptr;
}

QlbBut *SeqCON::But_R(qint64 track) const { return track >= 0 && track < 4 ? m_butR[std::size_t(track)] : nullptr; }

QlbBut *SeqCON::But_F(qint64 track) const { return track >= 0 && track < 4 ? m_butF[std::size_t(track)] : nullptr; }

QlbBut *SeqCON::But_E(qint64 track) const { return track >= 0 && track < 4 ? m_butE[std::size_t(track)] : nullptr; }

SeqGrp_Class *SeqCON::SGrp(qint64 index) const
{
    const auto it = m_sGrp.find(index);
    // Gives nullptr for a code that has no group made in CreateControls.
    return it == m_sGrp.end() ? nullptr : it->second;
}

void SeqCON::SetLayer(Layer layer)
{
    Layer_ID = layer;
    m_layT->setText(layer == Layer::A ? QStringLiteral("A") : QStringLiteral("B"));
    for (SeqClass *strip : m_seqC)
        strip->Layer_ID = layer;
    SGrp(PanelGroup::Clock)->InitializeGateGroup(PanelGroup::Clock, layer);
    // Every code from GatedDestination1 to GatedMode must have a group, because SGrp's result is
    // used here without a check.
    for (qint64 code = PanelGroup::GatedDestination1; code <= PanelGroup::GatedMode; ++code)
        SGrp(code)->InitializeGateGroup(code, layer);
}

void SeqCON::Sequencer_SetValue_GS()
{
    for (SeqClass *strip : m_seqC)
        strip->SetAllSliders();
    // Layer B's bytes lie one LayerSize further on; each listed byte is passed to UpdateGatedSeq
    // with its current value.
    const qint64 offset = Layer_ID == Layer::B ? ProgramLayout::LayerSize : 0;
    for (qint64 index : {138, 111, 112, 113, 114, 130, 131}) {
        const qint64 at = index + offset;
        Declaration_Module::EVL_EDIT().UpdateGatedSeq(Layer_ID, at, Declaration_Module::EVL_EDIT().byteAt(at));
    }
}

void SeqCON::Set_SeqSlider(Layer layer, qint64 track, qint64 step)
{
    // Changes for the other layer, or made while there is no gate model, are ignored; a track
    // outside 0-3 finds no strip.
    if (layer != Layer_ID || !Declaration_Module::EVL_GATE())
        return;
    if (SeqClass *strip = SeqC(track))
        strip->SetSlider(step, Declaration_Module::EVL_GATE()->get_StepValue(layer, track, step), true);
}

void SeqCON::SeqC_Value_Changed(qint64 track, qint64 step, qint64 value)
{
    if (Declaration_Module::EVL_GATE())
        Declaration_Module::EVL_GATE()->Send_TrackStep(Layer_ID, track, step, value);
}

void SeqCON::ResetTrack(qint64 track)
{
    if (!Declaration_Module::EVL_GATE())
        return;
    SeqGateClass &gate = *Declaration_Module::EVL_GATE();
    const qint64 base = Layer_ID == Layer::A ? ProgramLayout::FirstStep : ProgramLayout::FirstStep + ProgramLayout::LayerSize;
    const qint64 first = base + 16 * track;
    // Works as a toggle: if any of the 16 step bytes is above 0, all of them are sent as 0; if all
    // are 0, each gets its parameter's Max, or 0 when it has no record. Track 2 on layer A reads
    // from FirstStep + 32 and sends steps 32-47.
    bool anySet = false;
    for (qint64 k = 0; k < 16 && !anySet; ++k)
        anySet = Declaration_Module::EVL_EDIT().byteAt(first + k) > 0;
    for (qint64 k = 0; k < 16; ++k) {
        qint64 value = 0;
        if (!anySet) {
            const auto &record = Ver_2_Module::ParV[std::size_t(first + k)];
            value = record ? record->Max : 0;
        }
        gate.Send_SeqStep(Layer_ID, 16 * track + k, value);
    }
}

void SeqCON::But_R_Changed(qint64 track) { ResetTrack(track); }

void SeqCON::But_F_Changed(qint64 track)
{
    // Stored before the callback runs, so it already holds this track when the functions window is
    // shown.
    Seq_Module::SeqGFunSeq() = track;
    if (ShowFunctions)
        ShowFunctions(Layer_ID);
}

void SeqCON::But_E_Changed(qint64 track)
{
    if (ShowStepEditor)
        ShowStepEditor(Layer_ID, track);
}

void SeqCON::But_Mode_Changed() { SelectPenMode(); }

void SeqCON::SelectPenMode()
{
    MenuNode root;
    root.children = {MenuNode::entry(QStringLiteral("Sliders"), 0), MenuNode::entry(QStringLiteral("Pen"), 1)};
    // Any result other than 0 or 1 leaves the mode unchanged.
    const qint64 chosen = MenuPresenter::popUp(root, 0);
    if (chosen == 0 || chosen == 1)
        applyMode(chosen);
}

void SeqCON::applyMode(qint64 mode)
{
    // GrMode is shared sequencer state; pen mode (1) also gives every strip a cross cursor, and
    // slider mode (0) restores the default cursor.
    Declaration_Module::sequencers().GrMode = mode;
    for (SeqClass *strip : m_seqC) {
        if (mode == 1)
            strip->setCursor(Qt::CrossCursor);
        else
            strip->unsetCursor();
    }
}

void SeqCON::Img_Group(QPainter &g, int x, int y, int width)
{
    // Tiles 200-pixel middle pieces, then caps both ends: a width of 600 tiles at x, x + 200 and x
    // + 400 and puts the right cap at x + 580.
    for (int dx = 0; dx < width; dx += 200)
        g.drawImage(QPoint(x + dx, y), Back_Module::Shared().Img_Group_M, QRect(0, 0, 200, 166));
    g.drawImage(QPoint(x, y), Back_Module::Shared().Img_Group_L, QRect(0, 0, 20, 166));
    g.drawImage(QPoint(x + width - 20, y), Back_Module::Shared().Img_Group_R, QRect(0, 0, 20, 166));
}

void SeqCON::paintEvent(QPaintEvent *)
{
    // Selects the edit backdrop images before Shared() is read.
    Back_Module::SetEditBack();
    QPainter g(this);
    for (int y = 0; y < height(); y += 100) {
        for (int x = 0; x < width(); x += 200)
            g.drawImage(QRect(x, y, 200, 166), Back_Module::Shared().Img_Group_M, QRect(0, 20, 200, 100));
    }
    // Each frame starts 16 pixels left of and 18 pixels above its destination group; the < leaves
    // GatedMode out.
    for (qint64 code = PanelGroup::GatedDestination1; code < PanelGroup::GatedMode; ++code) {
        const SeqGrp_Class *panel = SGrp(code);
        Img_Group(g, panel->x() - 16, panel->y() - 18, 600);
    }
}
