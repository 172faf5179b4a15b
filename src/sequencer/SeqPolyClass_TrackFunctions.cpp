// The track functions of the poly sequence: range setters, transposition, pattern fills,
// rotations, shifts, resets, copy and paste of whole tracks. They change the edit buffer's
// image only; the functions window sends the program and records the undo step.
#include "sequencer/SeqPolyClass.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Seqen_Module.h"
#include "core/model/SequencerWindows.h"
#include "core/model/newUpdateModule.h"
#include "sequencer/PolySeqClass.h"

#include <algorithm>
#include <array>

namespace {

constexpr qint64 TrackLastStep = 63;
// Transposed or filled notes above this value are pulled back down.
constexpr qint64 HighestNote = 120;

// The track's bytes before an operation, so each step takes what its source held then.
struct Snapshot
{
    std::array<int, 64> note{};
    std::array<int, 64> vel{};
};

} // namespace

bool SeqPolyClass::range(qint64 &first, qint64 &last) const
{
    // Clips the range only to 0-63, not to the sequence: a start of -3 and an end of 70 give
    // 0..63, while a start of 10 and an end of 5 return false.
    first = std::max<qint64>(SeqFunStart, 0);
    last = std::min<qint64>(SeqFunEnd, TrackLastStep);
    return first <= last;
}

void SeqPolyClass::showRange() const
{
    // Only an open window is reached: a closed one is never made for this.
    SequencerWindows *windows = SequencerWindows::installed();
    if (Seqen_Module::SeqWin_P_ON() && windows)
        windows->ShowStepsSelected();
}

void SeqPolyClass::Fun_set_Range_L(Layer layer, qint64 step)
{
    // The sequence's last step comes from track 0 for every track.
    const qint64 last = SequencerLen(layer, 0);
    if (last < 0) {
        // No step inside the sequence: the range stays on step 0.
        SeqFunStart = 0;
        SeqFunEnd = 0;
    } else {
        // The step is clamped to 0, 63 and the last step: with a last step of 15, step 70 becomes
        // 15 and step -2 becomes 0. The end is then raised so it is never below the start.
        SeqFunStart = std::min(std::min<qint64>(std::max<qint64>(step, 0), TrackLastStep), last);
        if (SeqFunEnd < SeqFunStart)
            SeqFunEnd = SeqFunStart;
    }
    showRange();
}

void SeqPolyClass::Fun_set_Range_R(Layer layer, qint64 step)
{
    const qint64 last = SequencerLen(layer, 0);
    if (last < 0) {
        SeqFunStart = 0;
        SeqFunEnd = 0;
    } else {
        // This mirrors the left setter: the end is clamped first, then the start is lowered so it
        // is never above the end.
        SeqFunEnd = std::min(std::min<qint64>(std::max<qint64>(step, 0), TrackLastStep), last);
        if (SeqFunStart > SeqFunEnd)
            SeqFunStart = SeqFunEnd;
    }
    showRange();
}

void SeqPolyClass::PS_ApplyTranspose(Layer layer, qint64 track, qint64 semitones)
{
    qint64 first = 0;
    qint64 last = 0;
    if (!range(first, last))
        return;
    for (qint64 s = first; s <= last; ++s) {
        // Rests, steps past the sequence and tied steps are left as they are.
        if (!is_Note(layer, track, s) || is_Tie(layer, track, s))
            continue;
        qint64 n = get_Value_Note(layer, track, s) + semitones;
        // Out-of-range results move by one octave: 118 + 5 = 123 becomes 111, and -3 becomes 9.
        if (n > HighestNote)
            n -= 12;
        if (n < 0)
            n += 12;
        set_Value_Note(layer, track, s, n);
    }
}

void SeqPolyClass::fill(Layer layer, qint64 track, const StepPattern &given)
{
    qint64 first = 0;
    qint64 last = 0;
    if (!range(first, last))
        return;
    // An empty pattern acts as {0}, so every written step gets the base note.
    const StepPattern pattern = given.empty() ? StepPattern{0} : given;
    // The base is the first step's stored note, even when that step is a rest.
    const qint64 base = get_Value_Note(layer, track, first);
    size_t k = 0;
    for (qint64 s = first; s <= last; ++s) {
        // k advances only on steps that are written, so skipped tied steps do not use up pattern
        // entries. With base 60 and {0, 3, 7}, untied steps get 60, 63, 67, 60, and so on.
        qint64 n = base + pattern[k % pattern.size()];
        if (n > HighestNote)
            n = base;
        if (n < 0)
            n = 0;
        // A rest, or a step past the sequence, gets the note and the length bit without anything
        // being sent, and velocity 100 when its velocity is 0.
        if (is_Note(layer, track, s)) {
            if (is_Tie(layer, track, s))
                continue;
            set_Value_Note(layer, track, s, n);
        } else {
            set_Value_Note(layer, track, s, n);
            set_Value_HiVel(layer, track, s, true, false);
            const qint64 velocity = get_Value_Vel(layer, track, s);
            set_Value_Vel(layer, track, s, velocity > 0 ? velocity : 100);
        }
        ++k;
    }
}

void SeqPolyClass::PS_ApplySteps(Layer layer, qint64 track, const StepPattern &pattern)
{
    fill(layer, track, pattern);
}

void SeqPolyClass::PS_ApplyRiffSeqence(Layer layer, qint64 track, const StepPattern &pattern)
{
    fill(layer, track, pattern);
}

namespace {

Snapshot snapshot(const SeqPolyClass &seq, Layer layer, qint64 track)
{
    Snapshot snap;
    const auto &edit = Declaration_Module::EVL_EDIT();
    for (int s = 0; s < 64; ++s) {
        snap.note[size_t(s)] = edit.byteAt(seq.Offset_NOTE(layer, track) + s);
        snap.vel[size_t(s)] = edit.byteAt(seq.Offset_VEL(layer, track) + s);
    }
    return snap;
}

// Step `to` takes the snapshot's bytes of step `from`.
void take(Layer layer, qint64 track, qint64 to, const Snapshot &snap, qint64 from)
{
    // Writes the raw bytes with their flag bits straight into the edit buffer, with no NRPN sent.
    auto &edit = Declaration_Module::EVL_EDIT();
    edit.setByteAt(SeqPolyClass::Offset_NOTE(layer, track) + to, snap.note[size_t(from)]);
    edit.setByteAt(SeqPolyClass::Offset_VEL(layer, track) + to, snap.vel[size_t(from)]);
}

} // namespace

void SeqPolyClass::PS_ApplyCycle_Left(Layer layer, qint64 track)
{
    qint64 first = 0;
    qint64 last = 0;
    if (!range(first, last) || track < 0 || track > 5)
        return;
    const Snapshot snap = snapshot(*this, layer, track);
    for (qint64 s = first; s <= std::min<qint64>(last, 62); ++s)
        take(layer, track, s, snap, s + 1);
    take(layer, track, last, snap, first);
    // Nothing comes before step 0, so it cannot be a tie.
    if (first == 0)
        set_Value_TIE(layer, track, 0, 0);
}

void SeqPolyClass::PS_ApplyShift_Left(Layer layer, qint64 track)
{
    qint64 first = 0;
    qint64 last = 0;
    if (!range(first, last) || track < 0 || track > 5)
        return;
    const Snapshot snap = snapshot(*this, layer, track);
    for (qint64 s = first; s <= std::min<qint64>(last, 62); ++s)
        take(layer, track, s, snap, s + 1);
    // The last step becomes a rest with step 6's bytes otherwise; set_Value_Vel keeps the length
    // bit it took.
    set_Value_Vel(layer, track, last, 0);
    if (first == 0)
        set_Value_TIE(layer, track, 0, 0);
}

void SeqPolyClass::PS_ApplyCycle_Right(Layer layer, qint64 track)
{
    qint64 first = 0;
    qint64 last = 0;
    // A range that starts on step 63 has no room to move right, so nothing is done.
    if (!range(first, last) || first == TrackLastStep || track < 0 || track > 5)
        return;
    const Snapshot snap = snapshot(*this, layer, track);
    for (qint64 s = first; s <= last - 1; ++s)
        take(layer, track, s + 1, snap, s);
    // The old last step comes back at the start, step 0 included; a note on step 0 starts there.
    take(layer, track, first, snap, last);
    if (first == 0)
        set_Value_TIE(layer, track, 0, 0);
}

void SeqPolyClass::PS_ApplyShift_Right(Layer layer, qint64 track)
{
    qint64 first = 0;
    qint64 last = 0;
    if (!range(first, last) || first == TrackLastStep || track < 0 || track > 5)
        return;
    const Snapshot snap = snapshot(*this, layer, track);
    for (qint64 s = first; s <= std::min<qint64>(last, 62); ++s)
        take(layer, track, s + 1, snap, s);
    take(layer, track, first, snap, last);
    if (first == 0)
        set_Value_TIE(layer, track, 0, 0);
}

void SeqPolyClass::PS_ApplyResetTrack(Layer layer, qint64 track)
{
    // The view model resets the range; nothing happens without it.
    if (SeqX_Module::SEQ_EDIT)
        SeqX_Module::SEQ_EDIT->fun_ResetTrack(layer, track, SeqFunStart, SeqFunEnd);
}

void SeqPolyClass::PS_TrackReset(Layer layer, qint64 track, bool send)
{
    if (track < 0 || track > 5)
        return;
    // The undo step holds the edit buffer as it is before the reset.
    if (send)
        newUpdateModule::UNDO_PARAM().Add_Data(QStringLiteral("Track ") + QString::number(track + 1) + QStringLiteral("reset"));
    auto &edit = Declaration_Module::EVL_EDIT();
    for (qint64 s = 0; s <= TrackLastStep; ++s) {
        // Every step gets note 64 and velocity byte 0, which means a rest with no tie or length
        // bit.
        edit.setByteAt(Offset_NOTE(layer, track) + s, 64);
        edit.setByteAt(Offset_VEL(layer, track) + s, 0);
    }
    if (track == 0)
        edit.setByteAt(Offset_VEL(layer, track), 128);
    if (send)
        edit.Send_Edit(QString());
}

QByteArray SeqPolyClass::PS_CopyFromTrack(Layer layer, qint64 track) const
{
    // An invalid track gives 128 zero bytes.
    QByteArray record(128, '\0');
    if (track < 0 || track > 5)
        return record;
    const auto &edit = Declaration_Module::EVL_EDIT();
    for (int s = 0; s < 64; ++s) {
        record[s] = char(edit.byteAt(Offset_NOTE(layer, track) + s));
        record[64 + s] = char(edit.byteAt(Offset_VEL(layer, track) + s));
    }
    return record;
}

void SeqPolyClass::PS_PasteToTrack(Layer layer, qint64 track, const QByteArray &record)
{
    // A longer record is accepted; only its first 128 bytes are used.
    if (record.size() < 128 || track < 0 || track > 5)
        return;
    auto &edit = Declaration_Module::EVL_EDIT();
    for (int s = 0; s < 64; ++s) {
        // The quint8 cast keeps bytes 128-255 as they are instead of making them negative chars.
        edit.setByteAt(Offset_NOTE(layer, track) + s, quint8(record.at(s)));
        edit.setByteAt(Offset_VEL(layer, track) + s, quint8(record.at(64 + s)));
    }
}
