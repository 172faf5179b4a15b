#include "core/model/InitialProgram.h"

#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "core/model/Ver_2_Module.h"

namespace InitialProgram {

namespace {

// Value-text types of parameters whose middle value means "none": amounts shown as
// value - 127 and fine tune shown as value - 50.
constexpr int SignedAmount = 21;
constexpr int CentredFineTune = 22;

struct Setting
{
    int index;
    int value;
};

// What a plain playable sound needs beyond the minimum of every range (layer A indexes).
constexpr Setting kPlayable[] = {
    {0, 24},    // oscillator 1 frequency: C2, following the keyboard
    {1, 24},    // oscillator 2 frequency
    {4, 1},     // oscillator 1 shape: a waveform rather than none
    {10, 1},    // oscillator 1 keyboard tracking on
    {11, 1},    // oscillator 2 keyboard tracking on
    {22, 164},  // filter cutoff fully open
    {28, 127},  // voice volume up
    {33, 127},  // amplifier envelope amount full
    {48, 127},  // amplifier sustain full
    {130, 120}, // 120 BPM
};

bool tableBuilt()
{
    for (int i = 0; i < ProgramLayout::ImageSize; ++i) {
        if (!Ver_2_Module::ParV[i])
            return false;
    }
    return true;
}

} // namespace

QByteArray build()
{
    if (!tableBuilt())
        Ver_2_Module::Load_X6_Parameters();

    V2_program program;
    program.SetData(V2_program::BasicProgram());
    for (int i = 0; i < ProgramLayout::LayerSize; ++i) {
        const QlbVirCont &entry = *Ver_2_Module::ParV[i];
        int value = int(qBound(qint64(0), entry.Min, qint64(255)));
        if (entry.Param == SignedAmount)
            value = 127;
        else if (entry.Param == CentredFineTune)
            value = 50;
        program.setByteAt(i, value);
    }
    for (const Setting &s : kPlayable)
        program.setByteAt(s.index, s.value);
    program.SetNameA("Basic Program");
    program.SetCat(0);

    // Layer B is the same sound as layer A, name included.
    QByteArray image = program.getData();
    image.replace(ProgramLayout::LayerSize, ProgramLayout::LayerSize, image.left(ProgramLayout::LayerSize));
    return image;
}

const QByteArray &image()
{
    static const QByteArray built = build();
    return built;
}

} // namespace InitialProgram
