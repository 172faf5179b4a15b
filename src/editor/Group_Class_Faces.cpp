// The faces of the parameter group panels: frames from the three group skins, the centred
// caption on a patch of texture, legends, and the plain face. Painted once into BUFF.
#include "core/app/Session.h"
#include "editor/Group_Class.h"

#include "editor/V2_FunctionsModule.h"
#include "controls/Back_Module.h"
#include "controls/OLEDvirClass.h"
#include "controls/SimpleControlClass.h"
#include "controls/SkinFonts.h"
#include "core/midi/N_o_t_e_s.h"
#include "core/model/PanelGroup.h"
#include "core/model/Ver_2_Module.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// Every frame is 166 rows high. The middle piece is tiled in steps of 200, and the left and right
// end pieces are 20 wide.
constexpr int kFrameHeight = 166;
constexpr int kPiece = 200;
constexpr int kEnd = 20;

const QColor kCaptionColour(0xF0, 0xF0, 0xF0);
const QColor kLegendColour(0xFF, 0xFF, 0xFF);

QFont facesCaptionFont()
{
    return SkinFonts::Font(QStringLiteral("System"), 12, true);
}

QFont legendFont()
{
    return SkinFonts::Font(QStringLiteral("System"), 11, false);
}

// The amplifier, auxiliary envelope and filter faces each draw a 258 x 71 cut of this picture at
// their own place.
const QImage &envelopeBackdrop()
{
    return Back_Module::Picture(QStringLiteral("EnvNew.png"));
}

// The callers pass fixed indices (4, 5 and 102 to 110) and skip their legend when the record is
// null.
const QlbVirCont *facesRecord(qint64 index)
{
    return Ver_2_Module::ParV[static_cast<std::size_t>(index)].get();
}

QString groupName(qint64 group)
{
    // A group number outside the name table gives an empty name.
    return group >= 0 && group < static_cast<qint64>(Ver_2_Module::GrpName.size())
               ? Ver_2_Module::GrpName[static_cast<std::size_t>(group)]
               : QString();
}

void piece(QPainter &g, int x, int y, const QImage &img, int sx, int sy, int w, int h)
{
    // A missing skin picture draws nothing; the face keeps what is under it.
    if (!img.isNull())
        g.drawImage(QPoint(x, y), img, QRect(sx, sy, w, h));
}

} // namespace

void Group_Class::PaintBUF()
{
    // m_faceDue is cleared before painting, so the face is no longer left pending for the first
    // screen paint.
    m_faceDue = false;
    paintFace();
    reDraw(false);
}

void Group_Class::paintFace()
{
    // A blank picture of the panel's size, made here the first time.
    if (BUFF.isNull() && mWidth > 0 && mHeight > 0) {
        // BUFF is made only once, and only when the size is positive; with a zero size, no face is
        // painted at all. The transparent fill keeps the parts the face does not cover
        // see-through.
        BUFF = QImage(static_cast<int>(mWidth), static_cast<int>(mHeight), QImage::Format_ARGB32_Premultiplied);
        BUFF.fill(Qt::transparent);
    }
    if (!BUFF.isNull()) {
        // This painter holds BUFF for the whole face paint, which is why PaintBUT cannot open its
        // own painter on BUFF here.
        QPainter g(&BUFF);
        g.setRenderHint(QPainter::TextAntialiasing);
        PaintMe(g);
        if (GroupType == PanelGroup::Sequencer)
            PaintSeqPlay(g);
    }
}

void Group_Class::PaintMe(QPainter &g)
{
    // A group number outside the size tables gives width or height 0.
    const auto at = [](const auto &table, qint64 i) -> qint64 {
        return i >= 0 && i < static_cast<qint64>(table.size()) ? table[static_cast<std::size_t>(i)] : 0;
    };
    const qint64 w = at(Ver_2_Module::GrpWidth, GroupType);
    const qint64 h = at(Ver_2_Module::GrpHeight, GroupType);
    switch (GroupType) {
    case PanelGroup::Oscillators: Make_Osc(g, w, h); break;
    case PanelGroup::Amplifier: Make_Amp(g, w, h); break;
    case PanelGroup::AuxEnvelope: Make_Aux(g, w, h); break;
    case PanelGroup::Filter: Make_Flt(g, w, h); break;
    case PanelGroup::Effect: Make_FX(g, w, h); break;
    case PanelGroup::Lfo: Make_LFO(g, w, h); break;
    case PanelGroup::Modulation: Make_Mod(g, w, h); break;
    case PanelGroup::Glide: Make_Glide(g, w, h); break;
    case PanelGroup::Miscellaneous: Make_Misc(g, w, h); break;
    case PanelGroup::Clock: Make_Clk(g, w, h); break;
    case PanelGroup::Sequencer:
        // The panel has no sequencer switch before its face is painted.
        SeqPolyBut = std::make_unique<SimpleControlClass>(38, 110, 28, 20, 1, 0, QString(), 0, 1, 5000, true);
        Make_Seq(g, w, h);
        break;
    case PanelGroup::Arpeggiator: Make_Arp(g, w, h); break;
    case PanelGroup::LayerDisplay: Make_LCD(g, w, h); break;
    case PanelGroup::Controllers: Make_Cntr(g, w, h); break;
    // Only this default case takes its size from the widget instead of the group table.
    default: PaintRect(g, 0, 0, width(), height(), groupName(GroupType)); break;
    }
}

void Group_Class::Img_Group(QPainter &g, qint64 width, qint64 sourceTop)
{
    const int top = static_cast<int>(sourceTop);
    // The middle piece is tiled first and the ends are drawn over it. For example, width 450 puts
    // tiles at 0, 200 and 400, the left end at 0 and the right end at 430. sourceTop picks the
    // band of the skins; every caller here passes 0.
    for (qint64 x = 0; x < width; x += kPiece)
        piece(g, int(x), 0, Back_Module::Shared().Img_Group_M, 0, top, kPiece, kFrameHeight);
    piece(g, 0, 0, Back_Module::Shared().Img_Group_L, 0, top, kEnd, kFrameHeight);
    piece(g, int(width) - kEnd, 0, Back_Module::Shared().Img_Group_R, 0, top, kEnd, kFrameHeight);
}

void Group_Class::Img_Group_dbl(QPainter &g, qint64 width)
{
    // Two frames one under the other; a band of the frame's side covers the join.
    for (qint64 x = 0; x < width; x += kPiece) {
        // The second frame starts at row 166, so the face is 332 rows high.
        piece(g, int(x), 0, Back_Module::Shared().Img_Group_M, 0, 0, kPiece, kFrameHeight);
        piece(g, int(x), kFrameHeight, Back_Module::Shared().Img_Group_M, 0, 0, kPiece, kFrameHeight);
        // A 30-row band taken from row 20 is drawn at row 150, covering rows 150 to 179 across the
        // join. The right end takes its band from row 30 instead.
        piece(g, int(x), 150, Back_Module::Shared().Img_Group_M, 0, 20, kPiece, 30);
    }
    piece(g, 0, 0, Back_Module::Shared().Img_Group_L, 0, 0, kEnd, kFrameHeight);
    piece(g, 0, kFrameHeight, Back_Module::Shared().Img_Group_L, 0, 0, kEnd, kFrameHeight);
    piece(g, 0, 150, Back_Module::Shared().Img_Group_L, 0, 20, kEnd, 30);
    const int r = int(width) - kEnd;
    piece(g, r, 0, Back_Module::Shared().Img_Group_R, 0, 0, kEnd, kFrameHeight);
    piece(g, r, kFrameHeight, Back_Module::Shared().Img_Group_R, 0, 0, kEnd, kFrameHeight);
    piece(g, r, 150, Back_Module::Shared().Img_Group_R, 0, 30, kEnd, 30);
}

void Group_Class::PrintCap(QPainter &g)
{
    g.setFont(facesCaptionFont());
    const QString name = groupName(GroupType);
    // The caption is centred on the widget width. For example, width 600 and an 80-pixel name give
    // b = 260. The patch then spans x 256 to 344 and is 12 rows high, and the text baseline is row
    // 12. The font and pen stay set on g afterwards.
    const double s = QFontMetricsF(g.font()).horizontalAdvance(name);
    const auto b = static_cast<qint64>((static_cast<double>(width()) - s) / 2.0);
    // A patch of texture over the frame's top edge, 13 rows squeezed into 12.
    if (!Back_Module::Shared().ParGBack.isNull())
        g.drawImage(QRectF(double(b - 4), 0, s + 8, 12), Back_Module::Shared().ParGBack, QRectF(double(b), 0, s + 8, 13));
    g.setPen(kCaptionColour);
    g.drawText(QPointF(double(b), 12), name);
}

void Group_Class::PaintRect(QPainter &g, qint64, qint64, qint64 w, qint64 h, const QString &)
{
    // The whole texture is drawn from the origin, then a rounded outline is drawn inset 6 pixels
    // at the sides and 8 at the top. For example, w 200 and h 100 give the rectangle (6, 8, 188,
    // 88), ending at row 96.
    if (!Back_Module::Shared().ParGBack.isNull())
        g.drawImage(QPoint(0, 0), Back_Module::Shared().ParGBack);
    // save and restore keep the antialiasing and the empty brush from reaching the caption drawn
    // next.
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(kCaptionColour);
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(6, 8, double(w - 12), double(h - 12)), 5, 5);
    g.restore();
    PrintCap(g);
}

void Group_Class::PaintTicks(QPainter &g)
{
    const QImage &ticks = Back_Module::Picture(QStringLiteral("Kticks.bmp"));
    const QImage &mask = Back_Module::Picture(QStringLiteral("Kticks_m.bmp"));
    if (ticks.isNull())
        return;
    // The mask's dark pixels keep the ticks, its light pixels let the face show.
    QImage masked = ticks.convertToFormat(QImage::Format_ARGB32);
    if (!mask.isNull() && mask.size() == ticks.size()) {
        for (int y = 0; y < masked.height(); ++y)
            for (int x = 0; x < masked.width(); ++x) {
                QColor c = masked.pixelColor(x, y);
                // The alpha becomes the smaller of its own value and 255 minus the mask's grey
                // level. A black mask pixel (0) keeps the tick pixel; a white one (255) makes it
                // fully transparent.
                c.setAlpha(std::min(c.alpha(), 255 - qGray(mask.pixel(x, y))));
                masked.setPixelColor(x, y, c);
            }
    }
    // A missing mask, or one of a different size, leaves the ticks unmasked; they are drawn at
    // (10, 10) either way.
    g.drawImage(QPoint(10, 10), masked);
}

void Group_Class::Make_Osc(QPainter &g, qint64 width, qint64)
{
    Img_Group(g, width, 0);
    PrintCap(g);
    g.setFont(legendFont());
    g.setPen(kLegendColour);
    // A "SHAPE" legend is drawn beside records 4 and 5: 40 pixels left of each record and 38 below
    // its top.
    for (qint64 index : {4, 5}) {
        const QlbVirCont *e = facesRecord(index);
        if (e)
            g.drawText(QPointF(double(e->Left - 40), double(e->Top + 38)), QStringLiteral("SHAPE"));
    }
}

void Group_Class::Make_Amp(QPainter &g, qint64 width, qint64)
{
    Img_Group(g, width, 0);
    // The backdrop is placed at (300, 42) here, at (320, 32) for the auxiliary envelope and at
    // (450, 42) for the filter.
    g.drawImage(QPoint(300, 42), envelopeBackdrop(), QRect(0, 0, 258, 71));
    PrintCap(g);
}

void Group_Class::Make_Aux(QPainter &g, qint64 width, qint64)
{
    Img_Group(g, width, 0);
    g.drawImage(QPoint(320, 32), envelopeBackdrop(), QRect(0, 0, 258, 71));
    PrintCap(g);
}

void Group_Class::Make_Flt(QPainter &g, qint64 width, qint64)
{
    Img_Group(g, width, 0);
    g.drawImage(QPoint(450, 42), envelopeBackdrop(), QRect(0, 0, 258, 71));
    PrintCap(g);
}

void Group_Class::Make_FX(QPainter &g, qint64 width, qint64)
{
    Img_Group(g, width, 0);
    PrintCap(g);
}

void Group_Class::Make_LFO(QPainter &g, qint64 width, qint64)
{
    Img_Group_dbl(g, width);
    PrintCap(g);
}

void Group_Class::Make_Mod(QPainter &g, qint64 width, qint64)
{
    // The modulation panel carries no caption.
    Img_Group_dbl(g, width);
}

void Group_Class::Make_Glide(QPainter &g, qint64 width, qint64)
{
    Img_Group(g, width, 0);
    PrintCap(g);
}

void Group_Class::Make_Misc(QPainter &g, qint64 width, qint64)
{
    Img_Group(g, width, 0);
    PrintCap(g);
}

void Group_Class::Make_Clk(QPainter &g, qint64 width, qint64)
{
    Img_Group(g, width, 0);
    PrintCap(g);
}

void Group_Class::Make_Arp(QPainter &g, qint64 width, qint64)
{
    Img_Group(g, width, 0);
    PrintCap(g);
}

void Group_Class::Make_Cntr(QPainter &g, qint64 width, qint64)
{
    Img_Group_dbl(g, width);
    PrintCap(g);
    g.setFont(legendFont());
    g.setPen(kLegendColour);
    const QFontMetricsF metrics(g.font());
    const std::pair<const char *, qint64> legends[] = {
        {"MOD WHEEL", 102}, {"PRESSURE", 104}, {"BREATH CNT", 106}, {"VELOCITY", 108}, {"FOOT PEDAL", 110},
    };
    // Each legend is centred over its record with its baseline 10 pixels above the record's top.
    // For example, left 100 and width 60 give centre 130, so a 50-pixel legend starts at x 105.
    // The centre is cut to a whole number first.
    for (const auto &[text, index] : legends) {
        const QlbVirCont *e = facesRecord(index);
        if (!e)
            continue;
        const QString t = QString::fromLatin1(text);
        const auto s = static_cast<qint64>(metrics.horizontalAdvance(t));
        const auto c = static_cast<qint64>(static_cast<double>(e->Width) / 2.0 + static_cast<double>(e->Left));
        g.drawText(QPointF(static_cast<double>(c) - static_cast<double>(s) / 2.0, double(e->Top - 10)), t);
    }
}

void Group_Class::Event_Paint(QPainter &g)
{
    // While Block_Ed is true, the paint draws nothing at all, not even BUFF.
    if (V2_FunctionsModule::Block_Ed())
        return;
    // What was left for the first paint: the members' values, or the face alone.
    if (m_membersDue)
        fillMembers();
    else
        ensureFace();
    // The program display is drawn into BUFF on every paint of the layer display, after the face
    // and members, so its texts always lie on top.
    if (GroupType == PanelGroup::LayerDisplay && O_LED && !BUFF.isNull()) {
        // The large display's on-line text follows the instrument's answers.
        if (!O_LED->oType && O_LED->ONLINE_V != session().onLine.ON_LINE)
            O_LED->setONLINE(session().onLine.ON_LINE);
        QPainter b(&BUFF);
        O_LED->draw(b);
    }
    if (!BUFF.isNull())
        g.drawImage(QPoint(0, 0), BUFF);
}
