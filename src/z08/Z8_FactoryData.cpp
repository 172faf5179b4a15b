#include "z08/Z8_FactoryData.h"

#include "z08/Z8_MIDI_MOdule.h"
#include "z08/Z8_program.h"


namespace Z8_FactoryData {

namespace {

struct Setting
{
    int index;
    int value;
};

// Layer A of the initial program; every byte not listed is 0. The comments name the Ver2
// parameter each byte becomes.
constexpr Setting kLayer[] = {
    {0, 24},   // oscillator 1 frequency: C2
    {1, 50},   // oscillator 1 fine tune: centre
    {2, 1},    // oscillator 1 shape: sawtooth
    {4, 1},    // oscillator 1 keyboard tracking
    {5, 24},   // oscillator 2 frequency
    {6, 50},   // oscillator 2 fine tune
    {7, 1},    // oscillator 2 shape
    {9, 1},    // oscillator 2 keyboard tracking
    {13, 64},  // oscillator mix: even
    {15, 164}, // filter cutoff: open
    {19, 1},   // 4-pole filter
    {20, 127}, // filter envelope amount: none (centre)
    {29, 127}, // voice volume
    {30, 127}, // amplifier envelope amount
    {35, 127}, // amplifier sustain
    {37, 80},  // LFO 1-4 frequencies
    {42, 80},
    {47, 80},
    {52, 80},
    {58, 127}, // auxiliary envelope amount: none (centre)
    {66, 127}, // modulation amounts 1-4: none (centre)
    {69, 127},
    {72, 127},
    {75, 127},
    {81, 127}, // controller amounts: none (centre)
    {83, 127},
    {85, 127},
    {87, 127},
    {89, 127},
    {91, 120}, // 120 BPM
    {93, 2},   // pitch-bend range
    {101, 1},  // sequencer: gated
};

// Whole-program bytes, in layer A's half only.
constexpr int SplitPointByte = 118;
constexpr int SplitPoint = 60;

constexpr int Shape1 = 2, Shape2 = 7;
constexpr int LfoShapes[] = {38, 43, 48, 53};
constexpr int LfoDestinations[] = {40, 45, 50, 55};
constexpr int AuxDestination = 57;
constexpr int ModDestinations[] = {67, 70, 73, 76};
constexpr int TrackDestinations[] = {77, 78, 79, 80};
constexpr int UnisonMode = 95, KeyMode = 96, ArpMode = 97, UnisonOn = 99, SequencerState = 101;
// The highest '08 destination: the Ver2 list ends one further on.
constexpr int Destinations = 52;

QByteArray numberedName(int index)
{
    const char bank = index < 128 ? 'A' : 'B';
    return QByteArray(1, bank) + ' ' + QByteArray::number(index % 128 + 1).rightJustified(3, '0');
}

} // namespace

QByteArray initialImage()
{
    QByteArray image(Z8_program::ImageSize, '\0');
    for (const Setting &s : kLayer) {
        image[s.index] = char(s.value);
        image[Z8_program::LayerSize + s.index] = char(s.value);
    }
    image[SplitPointByte] = char(SplitPoint);
    Z8_program program;
    program.SetData(image);
    program.SetName("Basic Program");
    program.SetCat(0);
    return program.GetData();
}

const QByteArray &initialProgramResource()
{
    static const QByteArray resource = QByteArray(1, '\0') + initialImage();
    return resource;
}

QByteArray factoryImage(int index)
{
    Z8_program program;
    program.SetData(initialImage());
    program.SetName(numberedName(index));
    program.SetCat(index % 26);
    for (int layer = 0; layer < 2; ++layer) {
        const int at = layer * Z8_program::LayerSize;
        const int step = index + 3 * layer; // layer B steps out of phase with layer A
        QByteArray &d = program.Data;
        d[at + Shape1] = char(step % 104);
        d[at + Shape2] = char((step / 2) % 6);
        for (int n = 0; n < 4; ++n) {
            d[at + LfoShapes[n]] = char((step + n) % 5);
            d[at + LfoDestinations[n]] = char((step + 7 * n) % Destinations);
            d[at + ModDestinations[n]] = char((step + 11 * n) % Destinations);
            d[at + TrackDestinations[n]] = char((step + 5 * n) % Destinations);
        }
        d[at + AuxDestination] = char(step % Destinations);
        d[at + UnisonMode] = char(step % 5);
        d[at + UnisonOn] = char(step % 2);
        d[at + KeyMode] = char(step % 6);
        d[at + ArpMode] = char(step % 5);
        d[at + SequencerState] = char(step % 2);
    }
    return program.GetData();
}

const QByteArray &factoryResource()
{
    static const QByteArray resource = [] {
        QByteArray all;
        all.reserve(256 * Z8_MIDI_MOdule::ProgramDumpBytes);
        for (int i = 0; i < 256; ++i)
            all += Z8_MIDI_MOdule::Z8_ProgramDump(factoryImage(i), i / 128, i % 128);
        return all;
    }();
    return resource;
}

} // namespace Z8_FactoryData
