/*
 * Draws one layer's poly sequence as a small overview picture of notes by steps. The constructor
 * binds the 6 × 64 note cells to the model, and Initialise_SURF then gives each cell its layer,
 * track and step and builds the background and shade images. It must run before RENDER, which
 * returns at once while SURFACE is null. Each RENDER copies the background, asks Center_it for the
 * highest sounding note, draws the cells and shades the steps after the sequence. PaintSequencer
 * shows the 50-row slice of that picture that shownRow picks from Most_Top_Note.
 */
#include "sequencer/SeqSurf_Class.h"

#include "sequencer/PolySeqClass.h"

#include <QColor>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int SurfaceWidth = 384;
constexpr int SurfaceHeight = 640;
const QColor SurfaceWhiteKeyRow(0x67655C);
const QColor SurfaceBlackKeyRow(0x5E5851);
const QColor SurfaceStepLine(0x5F5B54);

// Works on the pitch class; for example 61 % 12 = 1 is a black key. Only notes 0-127 are passed
// here.
bool isBlackKey(int note)
{
    const int k = note % 12;
    return k == 1 || k == 3 || k == 6 || k == 8 || k == 10;
}

} // namespace

SeqSurf_Class::SeqSurf_Class(PolySeqClass *model) : m_model(model)
{
    // Every cell of all six tracks gets the same model before any of them is initialised.
    for (qint64 t = 0; t < 6; ++t)
        for (NoteSmClass &cell : cells(t))
            cell.setModel(model);
}

// Any track other than 1-5, 0 and out-of-range values alike, gives NOTE_0.
std::array<NoteSmClass, 64> &SeqSurf_Class::cells(qint64 track)
{
    switch (track) {
    case 1: return NOTE_1;
    case 2: return NOTE_2;
    case 3: return NOTE_3;
    case 4: return NOTE_4;
    case 5: return NOTE_5;
    default: return NOTE_0;
    }
}

void SeqSurf_Class::Initialise_SURF(Layer layer)
{
    // LAYER is set first because each cell's initialize below reads it.
    LAYER = layer;
    PREPARE_SURFACE();
    for (qint64 s = 0; s < 64; ++s)
        for (qint64 t = 0; t < 6; ++t)
            cells(t)[size_t(s)].initialize(LAYER, t, s);
    // 378 = 63 × 6, so PaintSequencer shows steps 0-62 of the 384-pixel picture.
    Max_Width = 378;
    Max_Height = 640;
}

void SeqSurf_Class::PREPARE_SURFACE()
{
    BGRD = QImage(SurfaceWidth, SurfaceHeight, QImage::Format_ARGB32_Premultiplied);
    SURFACE = QImage(SurfaceWidth, SurfaceHeight, QImage::Format_ARGB32_Premultiplied);
    SURFACE.fill(Qt::black);
    QPainter g(&BGRD);
    // Note n's row starts at y = 5 × (127 − n), which puts note 127 on top and note 0 at y 635.
    // The 128 rows of 5 pixels cover all 640, so every pixel of BGRD is set.
    for (int n = 0; n < 128; ++n)
        g.fillRect(0, 5 * (127 - n), SurfaceWidth, 5, isBlackKey(n) ? SurfaceBlackKeyRow : SurfaceWhiteKeyRow);
    g.setPen(SurfaceStepLine);
    for (int j = 0; j < 64; ++j)
        g.drawLine(6 * j, 0, 6 * j, SurfaceHeight);
    g.end();
    // Black through a mask of grey 0x5B: 255 - 0x5B = 164 of 255 opaque.
    SHADE = QImage(6, SurfaceHeight, QImage::Format_ARGB32_Premultiplied);
    SHADE.fill(QColor(0, 0, 0, 255 - 0x5B));
}

void SeqSurf_Class::SETNOTES(qint64 last)
{
    Most_Top_Note = 1;
    // A negative last makes the loops run zero times.
    const qint64 end = std::min<qint64>(last, 63);
    for (qint64 s = 0; s <= end; ++s)
        for (qint64 t = 0; t < 6; ++t)
            cells(t)[size_t(s)].setNote();
}

qint64 SeqSurf_Class::Center_it(qint64 last)
{
    SETNOTES(last);
    qint64 result = 1;
    const qint64 end = std::min<qint64>(last, 63);
    for (qint64 s = 0; s <= end; ++s) {
        for (qint64 t = 0; t < 6; ++t) {
            const NoteSmClass &cell = cells(t)[size_t(s)];
            // Only cells that are ON count. Because result starts at 1, a sequence without a
            // sounding note gives 1.
            if (cell.ON && cell.noteValue > result)
                result = cell.noteValue;
        }
    }
    return result;
}

void SeqSurf_Class::RENDER()
{
    if (SURFACE.isNull() || !m_model)
        return;
    QPainter g(&SURFACE);
    // Source mode copies BGRD outright, replacing the previous render instead of blending with it.
    // SourceOver afterwards lets the notes and the shade blend over it.
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(0, 0, BGRD);
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const qint64 last = std::min<qint64>(m_model->SequencerLen(LAYER, 0), 63);
    Most_Top_Note = Center_it(last);
    for (qint64 s = 0; s <= last; ++s)
        for (qint64 t = 0; t < 6; ++t)
            cells(t)[size_t(s)].DrawMe_SM(g);
    // For example, last 15 shades steps 16-63 at x 96 to 378. The max keeps a negative last from
    // starting before step 0.
    for (qint64 s = std::max<qint64>(last + 1, 0); s < 64; ++s)
        g.drawImage(int(6 * s), 0, SHADE);
}

qint64 SeqSurf_Class::shownRow() const
{
    // A highest note above 121 would start the window above the picture: it starts at row 0.
    return std::clamp<qint64>(121 - Most_Top_Note, 0, 78);
}

void SeqSurf_Class::PaintSequencer(QPainter &g, qint64 left, qint64 top)
{
    RENDER();
    const qint64 row = shownRow();
    // For example, Most_Top_Note 60 gives row 61, so the source starts at y 305 and is 250 pixels,
    // or 50 rows, high. Note 60's row starts at y 335, which is 30 pixels (six rows) below the
    // top.
    g.drawImage(QPoint(int(left), int(top)), SURFACE, QRect(0, int(5 * row), int(Max_Width), 250));
    g.setPen(Qt::black);
    g.setBrush(Qt::NoBrush);
    // Drawn one pixel outside the picture on every side, so the frame never covers it.
    g.drawRect(QRect(int(left - 1), int(top - 1), int(Max_Width + 1), 251));
}
