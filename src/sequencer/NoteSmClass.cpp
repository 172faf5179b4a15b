/*
 * Turns one step of a layer's track into a note bar: setNote reads the step once, while the
 * drawing and the hit test read the note again, so a note moved since then is drawn and hit at its
 * new row.
 */
#include "sequencer/NoteSmClass.h"

#include "sequencer/PolySeqClass.h"

#include <QColor>
#include <QPainter>

void NoteSmClass::initialize(Layer layer, qint64 track, qint64 step)
{
    LAYER = layer;
    TRACK = track;
    STP = step;
}

void NoteSmClass::setNote()
{
    ON = false;
    noteValue = 0;
    if (!m_model)
        return;
    PolySeqClass &model = *m_model;
    if (STP > model.SequencerLen(LAYER, 0))
        return;
    if (model.is_Tie(LAYER, TRACK, STP))
        return;
    // uWIDTH counts the step plus the run of ties after it: step 4 with ties on steps 5 and 6 gets
    // 1 + 2 = 3.
    uWIDTH = 1;
    if (STP < 63 && model.is_Tie(LAYER, TRACK, STP + 1))
        uWIDTH += model.get_NoteLength(LAYER, TRACK, STP);
    noteValue = model.get_Value_Note(LAYER, TRACK, STP);
    Velocity = model.get_Value_Vel(LAYER, TRACK, STP);
    ON = Velocity > 0;
}

void NoteSmClass::DrawMe_SM(QPainter &g)
{
    if (!ON || !m_model)
        return;
    noteValue = m_model->get_Value_Note(LAYER, TRACK, STP);
    g.fillRect(int(6 * STP), int(5 * (127 - noteValue)), int(6 * uWIDTH), 5, QColor(0xF0A302));
}

bool NoteSmClass::isMe(qint64 x, qint64 y)
{
    if (!ON || !m_model)
        return false;
    noteValue = m_model->get_Value_Note(LAYER, TRACK, STP);
    const qint64 left = 30 * STP;
    const qint64 top = 10 * (127 - noteValue);
    // Step 4, note 60, width 2 spans x 120-180 and y 670-680.
    return left <= x && x <= left + 30 * uWIDTH && top <= y && y <= top + 10;
}

void NoteSmClass::DrawMe_LG_b(QPainter &) {}
