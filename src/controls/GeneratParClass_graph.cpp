/*
 * Draws the morph graph. mh_SetGraph lists, for each included table entry, its layer-A byte in
 * MOM_V12, in DAD_V12 and in the chosen morph step, and its group. mh_SetParams derives the column
 * width from the list length. mh_PaintGraph then paints the shared background and three boxes per
 * column into mh_PPP_image before copying it onto the caller's painter. mh_InitializeMe must run
 * first to size the picture and fill the colour table; until then painting does nothing.
 */
#include "controls/GeneratParClass.h"

#include "core/model/MorpherModule.h"
#include "core/model/Ver_2_Module.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr int GraphWidth = 607;
constexpr int GraphHeight = 130;
constexpr int BoxHeight = 4;

// Group colours 0-20; 21-31 repeat 1-11, 32-127 run from blue-grey to yellow.
constexpr QRgb BaseColours[] = {
    0xFFFFFF, 0x11EEE9, 0xEDCE96, 0xFF8000, 0xFFFF00, 0x00FFFF, 0x00FF40,
    0xFD93BB, 0xFF8040, 0xC0C0C0, 0x20B7FF, 0xFFA54A, 0x35FF35, 0xFF9DCE,
    0x9F9FFF, 0xC2BFF0, 0xF0F000, 0xCCCCFF, 0xDDEEEA, 0xC0C0C0, 0xC0C0C0,
};

int byteOf(const V2_program &program, qint64 p)
{
    return program.byteAt(p);
}

} // namespace

const QImage &GeneratParClass::morphpic()
{
    // A function-local static, so the background is painted on first use and every later call
    // returns the same picture.
    static const QImage picture = [] {
        QImage image(GraphWidth, GraphHeight, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient shade(0, 0, 0, GraphHeight);
        shade.setColorAt(0.0, QColor(0x2A2730));
        shade.setColorAt(1.0, QColor(0x423E44));
        p.fillRect(image.rect(), shade);
        p.setPen(QColor(0x55505A));
        // Grid lines at y = 0, 32, 64, 96 and 128.
        for (int y = 0; y < GraphHeight; y += 32)
            p.drawLine(0, y, GraphWidth - 1, y);
        p.setPen(QColor(0x6A6470));
        p.drawRect(0, 0, GraphWidth - 1, GraphHeight - 1);
        return image;
    }();
    return picture;
}

void GeneratParClass::mh_InitializeMe(qint64 left, qint64 top, qint64 width, qint64 height)
{
    mh_Left = left;
    mh_Top = top;
    mh_Width = width;
    mh_Height = height;
    mh_PPP_image = QImage(int(width), int(height), QImage::Format_ARGB32);
    mh_PPP_image.fill(Qt::black);
    for (int i = 0; i <= 20; ++i)
        mh_Kolory[size_t(i)] = QColor::fromRgb(BaseColours[i]);
    for (int i = 21; i <= 31; ++i)
        mh_Kolory[size_t(i)] = mh_Kolory[size_t(i - 20)];
    // A ramp from (64, 64, 192) at 32 to (254, 254, 2) at 127; entries 128-256 stay
    // default-constructed.
    for (int i = 32; i <= 127; ++i)
        mh_Kolory[size_t(i)] = QColor(2 * i, 2 * i, 256 - 2 * i);
}

void GeneratParClass::mh_SetParams()
{
    // -1 for an empty list, which leaves mh_Spacer unchanged; e.g. a width of 607 with 136 entries
    // gives about 4.46 pixels per column.
    mh_Par_End = mh_Par_MA.size() - 1;
    // One column per listed entry, so the last column ends at the right edge.
    if (mh_Par_End >= 0)
        mh_Spacer = static_cast<float>(double(mh_Width) / double(mh_Par_End + 1));
}

void GeneratParClass::mh_PaintGraph(QPainter *g)
{
    if (mh_Par_End < 1 || mh_PPP_image.isNull())
        return;
    {
        // Scoped so this painter finishes on mh_PPP_image before the image is copied onto g.
        QPainter p(&mh_PPP_image);
        p.drawImage(0, 0, morphpic());
        for (qint64 i = 0; i <= mh_Par_End; ++i) {
            const qint64 group = mh_Par_G[i];
            // A group outside the colour table is drawn black.
            const QColor colour = group >= 0 && group < qint64(mh_Kolory.size())
                                      ? mh_Kolory[size_t(group)] : QColor(Qt::black);
            p.setPen(QPen(colour, 1));
            p.setBrush(Qt::NoBrush);
            const double x = double(i) * double(mh_Spacer);
            // A box's top is the byte value itself, so larger values sit lower; each box is 4
            // pixels tall with its outline and one pixel narrower than its column.
            for (qint64 y : {mh_Par_MA[i], mh_Par_DA[i], mh_Par_RA[i]})
                p.drawRect(QRectF(x, double(y), double(mh_Spacer) - 1.0, BoxHeight - 1));
        }
    }
    if (g)
        g->drawImage(0, 0, mh_PPP_image);
}

void GeneratParClass::mh_SetGraph(QPainter *g, qint64 step)
{
    mh_Par_MA.clear();
    mh_Par_DA.clear();
    mh_Par_RA.clear();
    mh_Par_G.clear();
    // An out-of-range step leaves the lists empty, and nothing is painted.
    if (step < 0 || step >= MorpherModule::MorphSteps)
        return;
    const V2_program &shown = MorpherModule::Morphers()[size_t(step)];
    for (qint64 j = 0; j <= GenPar_Count; ++j) {
        if (GF_FILTER.at(j) != 0)
            continue;
        const qint64 p = GenPar_Inx[j];
        const auto &record = Ver_2_Module::ParV[size_t(p)];
        // Colour and range come from ParV's record rather than the table's group; a byte without a
        // record gets group 0 and a maximum of 255.
        const qint64 max = record ? record->Max : 255;
        mh_Par_G.append(record ? record->Group : 0);
        // Bytes whose max is 128 or more are halved, so 255 is drawn at 127 and still fits the
        // 130-pixel background.
        const int shift = max < 128 ? 0 : 1; // wide ranges are drawn at half height
        mh_Par_MA.append(byteOf(MOM_V12, p) >> shift);
        mh_Par_DA.append(byteOf(DAD_V12, p) >> shift);
        mh_Par_RA.append(byteOf(shown, p) >> shift);
    }
    mh_SetParams();
    mh_PaintGraph(g);
}
