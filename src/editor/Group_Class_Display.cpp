// The layer display panels (program display, A-B mode, split point, key-zone strip, "Edit Layer
// B") and the sequencer panels ("EDIT" button, on/off switch) of the layer edit panels.
#include "core/app/Session.h"
#include "editor/Group_Class.h"
#include "core/model/ProgramLayout.h"

#include "core/app/CommandDispatch.h"
#include "controls/Back_Module.h"
#include "controls/OLEDvirClass.h"
#include "controls/PictureKit.h"
#include "controls/SimpleControlClass.h"
#include "controls/SkinFonts.h"
#include "controls/ZoneKeyClass_V.h"
#include "editor/EditX.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/model/QlbVirCont.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Module_Switches.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// The "EDIT" box of the sequencer panel sits at this top row, with this width and height. Its left
// edge is worked out by Make_Seq from the sequencer-mode record.
constexpr qint64 kDisplayEditBoxTop = 48;
constexpr qint64 kDisplayEditBoxWidth = 64;
constexpr qint64 kDisplayEditBoxHeight = 18;

const QColor kLayerLegend(0xEB, 0xEB, 0xEB);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kButtonText(0xDD, 0xDD, 0xDD);

// Bounds-checked lookup in the parameter record table: an index below 0 or at or past
// ProgramLayout::ImageSize gives null, and so does an empty slot, so each caller below skips its
// drawing.
const QlbVirCont *record(qint64 index)
{
    if (index < 0 || index >= ProgramLayout::ImageSize)
        return nullptr;
    return Ver_2_Module::ParV[static_cast<std::size_t>(index)].get();
}

// Sets font and pen on the painter before drawing, and the painter keeps them afterwards; y is the
// text baseline.
void text(QPainter &g, const QFont &font, const QColor &colour, qint64 x, qint64 y, const QString &s)
{
    g.setFont(font);
    g.setPen(colour);
    g.drawText(QPoint(static_cast<int>(x), static_cast<int>(y)), s);
}

} // namespace

// --- Layer display ---------------------------------------------------------------------------------

void Group_Class::Img_Group_LCD(QPainter &g, qint64 width, qint64)
{
    // A 200 x 100 piece is taken from row 20 of the middle frame picture and tiled in two rows, at
    // y 0 and y 100, every 200 pixels. For example, width 450 puts columns at 0, 200 and 400, and
    // the last one reaches past the width.
    const QImage &middle = Back_Module::Shared().Img_Group_M;
    if (middle.isNull())
        return;
    for (qint64 x = 0; x < width; x += 200) {
        g.drawImage(QPoint(static_cast<int>(x), 0), middle, QRect(0, 20, 200, 100));
        g.drawImage(QPoint(static_cast<int>(x), 100), middle, QRect(0, 20, 200, 100));
    }
}

void Group_Class::Make_LCD(QPainter &g, qint64 width, qint64)
{
    Img_Group_LCD(g, width, 0);
    // Layer A's display gets only the logo and its legend. Layer B's legends are placed relative
    // to the split-point and A-B mode records, so they follow wherever those members lie.
    if (GrpLayerInx != Layer::B) {
        if (!Back_Module::Shared().v2logo.isNull())
            g.drawImage(QPoint(16, 80), Back_Module::Shared().v2logo);
        text(g, SkinFonts::System(14, true), kLayerLegend, 15, 160, QStringLiteral("LAYER A"));
        return;
    }
    if (const QlbVirCont *split = record(ProgramLayout::SplitPoint))
        text(g, SkinFonts::System(10, false), kWhite, split->Left - 66, split->Top + 12, split->Caption);
    if (const QlbVirCont *mode = record(ProgramLayout::ABMode)) {
        const QFont legend = SkinFonts::System(11, false);
        // The two mode legends sit 34 pixels right of the mode record, at 14 and 40 pixels below
        // its top.
        text(g, legend, kWhite, mode->Left + 34, mode->Top + 14, QStringLiteral("Split A|B"));
        text(g, legend, kWhite, mode->Left + 34, mode->Top + 40, QStringLiteral("Stack A+B"));
    }
    text(g, SkinFonts::System(14, true), kLayerLegend, 15, 160, QStringLiteral("LAYER B"));
}

void Group_Class::ZoneS_SetValue(qint64 low, qint64 high)
{
    // Only layer B's display that has a strip paints anything. The painter is opened on BUFF only
    // when BUFF exists; otherwise the strip gets a null painter. The strip's rectangle at (16,
    // 110) is redrawn on every panel either way.
    if (GrpLayerInx == Layer::B && Zones) {
        QPainter g;
        if (!BUFF.isNull())
            g.begin(&BUFF);
        Zones->Set_KeyZone(low, high, g.isActive() ? &g : nullptr, ScaleWN);
    }
    reDrawRect(16, 110, ZoneKeyClass_V::StripWidth, ZoneKeyClass_V::StripHeight, false);
}

void Group_Class::ZoneS_Click()
{
    CommandTargets::Windows *targets = CommandTargets::windows();
    // Does nothing on any panel but layer B's display, or when there are no window targets.
    if (GrpLayerInx != Layer::B || !targets)
        return;
    const EditX *main = EditX::existing();
    const QRect frame = main ? main->geometry() : QRect();
    // For example, a main window at left 100 and width 1000 with a 400-wide split window gives x =
    // 300 + 100 = 400. With no main window the frame is an empty rectangle at 0, 0, so x becomes
    // minus half the split width and y becomes 200.
    const qint64 width = targets->SplitWindowWidth();
    // Centred over the main window, 200 pixels below its top; not kept inside the screen.
    targets->ShowSplitWindow((frame.width() - width) / 2 + frame.left(), frame.top() + 200);
}

void Group_Class::sControl_Click()
{
    if (!sControl)
        return;
    // The switch shows layer B as 1: a press selects the other layer.
    Ver_2_Module::Set_Current_Layer(sControl->Value != 0 ? Layer::A : Layer::B, true);
}

void Group_Class::sControl_SetValue(Layer layer)
{
    if (!sControl)
        return;
    // Once BUFF exists, the switch paints its new state into it. Before that, only Value is
    // stored, so the face paint shows it later. Only the switch's rectangle is redrawn.
    if (!BUFF.isNull()) {
        QPainter g(&BUFF);
        sControl->setValue(g, layerNumber(layer), false);
    } else {
        sControl->Value = layerNumber(layer);
    }
    reDrawRect(sControl->Left, sControl->Top, sControl->Width, sControl->Height, false);
}

void Group_Class::set_LCD(const QString &name, const QString &category, const QString &number)
{
    if (!O_LED)
        return;
    // The large display's "ON-LINE" / "OFF-LINE" follows the instrument's answers.
    O_LED->ONLINE_V = session().onLine.ON_LINE;
    O_LED->setLCD(name, category, number);
    // The whole panel is redrawn; Event_Paint draws O_LED into BUFF on that paint, so the new
    // texts appear.
    reDraw(false);
}

void Group_Class::set_Prog(const QString &name)
{
    if (!O_LED)
        return;
    O_LED->setProg(name);
    reDraw(false);
}

void Group_Class::set_ONLINE(bool on)
{
    if (!O_LED)
        return;
    O_LED->setONLINE(on);
    reDraw(false);
}

// --- Sequencer panel -------------------------------------------------------------------------------

void Group_Class::Make_Seq(QPainter &g, qint64 width, qint64)
{
    // The frame and caption go first, then the arrow, then the button over them. ButSeq_L is the
    // left edge of the sequencer-mode record plus 10, or 10 when the record is missing.
    Img_Group(g, width, 0);
    PrintCap(g);
    const QImage &arrow = Back_Module::Picture(QStringLiteral("seqArrow.bmp"));
    if (!arrow.isNull())
        g.drawImage(QPoint(50, 70), arrow);
    const QlbVirCont *mode = record(ProgramLayout::SequencerMode);
    ButSeq_L = (mode ? mode->Left : 0) + 10;
    // This face painter holds BUFF, so PaintBUT leaves its picture in m_faceButton. It is drawn
    // here with g and then cleared, so it is not drawn again on a later face paint.
    PaintBUT(QStringLiteral("EDIT"), ButSeq_L, kDisplayEditBoxTop, kDisplayEditBoxWidth, kDisplayEditBoxHeight, false);
    if (!m_faceButton.isNull())
        g.drawImage(QPoint(static_cast<int>(ButSeq_L), static_cast<int>(kDisplayEditBoxTop)), m_faceButton);
    m_faceButton = QImage();
    // PaintMe makes a new switch object just before this call, on each face paint of the sequencer
    // group.
    if (SeqPolyBut)
        SeqPolyBut->Paint(g);
}

// Draws nothing here. paintFace still calls it after every sequencer face, and it is virtual, so a
// subclass can add to the face.
void Group_Class::PaintSeqPlay(QPainter &) {}

void Group_Class::PaintBUT(const QString &caption, qint64 left, qint64 top, qint64 width, qint64 height, bool refresh)
{
    // A zero or negative size draws nothing and leaves any earlier m_faceButton untouched.
    if (width <= 0 || height <= 0)
        return;
    QImage button(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    button.fill(Qt::transparent);
    const QFont font = SkinFonts::System(11, false);
    {
        QPainter b(&button);
        const QImage &leftPart = Back_Module::Picture(QStringLiteral("ButtDjL.png"));
        const QImage &rightEdge = Back_Module::Picture(QStringLiteral("ButtDjR.png"));
        if (!leftPart.isNull())
            b.drawImage(QPoint(0, 0), leftPart);
        if (!rightEdge.isNull())
            b.drawImage(QPoint(static_cast<int>(width) - 3, 0), rightEdge);
    }
    // The button is darkened before the caption is drawn, so the caption keeps its colour while
    // the button is held down.
    if (ButDown)
        button = PictureKit::ChangeBrightnessAbsolute(button, -30);
    {
        QPainter b(&button);
        b.setRenderHint(QPainter::TextAntialiasing);
        // The caption is centred across the width. For example, width 64 and a 30-pixel caption
        // give x 17; the baseline is row 13 of the 18-row box.
        const int textX = static_cast<int>((width - QFontMetrics(font).horizontalAdvance(caption)) / 2);
        text(b, font, kButtonText, textX, 13, caption);
    }
    // While the face is being painted its painter holds BUFF; it draws the button itself.
    if (!BUFF.isNull() && !BUFF.paintingActive()) {
        QPainter g(&BUFF);
        g.drawImage(QPoint(static_cast<int>(left), static_cast<int>(top)), button);
    } else {
        // If BUFF is null too, the picture waits in m_faceButton and only a later Make_Seq draws
        // it.
        m_faceButton = button;
    }
    if (refresh)
        reDrawRect(left, top, width, height, false);
}

void Group_Class::SeqPolyBut_Click()
{
    if (!SeqPolyBut)
        return;
    // Asks for the sequencer of this panel's layer to be set to the opposite of what the switch
    // shows (0 gives 1, any other value gives 0). The switch itself is not changed here.
    Ver_2_Module::Set_Sequencer_OnOff(GrpLayerInx, SeqPolyBut->Value == 0 ? 1 : 0, true);
}

void Group_Class::SeqPolyBut_Set(qint64 on)
{
    if (!SeqPolyBut)
        return;
    // Any nonzero state is stored as 1. The switch is repainted into BUFF only when BUFF exists,
    // but its rectangle is redrawn either way.
    SeqPolyBut->Value = on != 0 ? 1 : 0;
    if (!BUFF.isNull()) {
        QPainter g(&BUFF);
        SeqPolyBut->Paint(g);
    }
    reDrawRect(SeqPolyBut->Left, SeqPolyBut->Top, SeqPolyBut->Width, SeqPolyBut->Height, false);
}

void Group_Class::Set_Visible_Sequencer()
{
    reDraw(false);
}

void Group_Class::Par_SetValue_SeqLen(qint64 index, qint64 value)
{
    // Sequence lengths go through the ordinary Par_SetValue: shown, not sent.
    Par_SetValue(index, value);
}

void Group_Class::MakeARP(QPainter &g)
{
    // The plain face, sized from the widget's current size rather than from the group table.
    PaintRect(g, 0, 0, width(), height(), QString());
}

void Group_Class::MakeTRACKS(QPainter &g)
{
    MakeARP(g);
    const QFont font = SkinFonts::System(11, true);
    for (qint64 n = 1; n <= 5; ++n) {
        // Records 399 to 403 supply the rows; the labels read "Track 2:" to "Track 6:". For
        // example, n = 1 reads record 399 and draws "Track 2:" at x 10, 14 pixels below that
        // record's top. A missing record skips its label.
        const QlbVirCont *e = record(398 + n);
        if (e)
            text(g, font, kWhite, 10, e->Top + 14, QStringLiteral("Track %1:").arg(n + 1));
    }
}
