/*
 * Builds the generator's parameter table and turns two stored programs into new ones:
 * Generate_ver2 breeds 128 offspring into MW_Kid, and Morph_Function writes the morph steps into
 * MorpherModule::Morphers(). Both walk the same table entries. They skip entries flagged in
 * GF_FILTER and layers switched off in LAY_F, and write only the program bytes of the entries they
 * reach, each clamped to that byte's range from Ver_2_Module::ParV; every other byte keeps the
 * first program's value. The settings blocks are saved and loaded as one preference file per kind,
 * and the parent-slot block is read and written at fixed byte offsets, each change guarded by a
 * non-zero stamp.
 */
#include "controls/GeneratParClass.h"

#include "core/app/App_PreferenceFiles.h"
#include "core/app/Declaration_Module.h"
#include "core/app/Declaration_Module_MW_Kid.h"
#include "core/model/MorpherModule.h"
#include "core/model/PanelGroup.h"
#include "core/model/ProgramLayout.h"
#include "core/model/Ver_2_Module.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ImageSize = ProgramLayout::ImageSize;
constexpr int LayerOffset = ProgramLayout::LayerSize;
// Block sizes: the saved file lays GF_FILTER, GF_BUTSET and GF_PADSET end to end, so GF_BUTSET
// starts at byte 1000, GF_PADSET at 2000 and GF_MOMDAD, when present, at 2100.
constexpr int FilterSize = 1000;
constexpr int ButsetSize = 1000;
constexpr int PadsetSize = 100;
constexpr int MomDadSize = 100;
// GF_MOMDAD bytes 0-59 hold the parent slot's name; the other fields sit at 60/61 (first parent
// bank, program), 70/71 (second parent), 80 (function), 90 (percentage) and 99 (stamp).
constexpr int NameBytes = 60;
// The file holds GF_FILTER, GF_BUTSET and GF_PADSET; GF_MOMDAD may follow.
constexpr int SettingsFileSize = FilterSize + ButsetSize + PadsetSize;
constexpr int ButsetBytesRead = 121; // the switch indices go up to 112

// The range of program byte p; a byte without a record takes any byte value.
void rangeOf(qint64 p, qint64 &min, qint64 &max)
{
    // p must be a valid index of ParV; the callers pass a table byte, shifted by LayerOffset for
    // the other layer.
    const auto &record = Ver_2_Module::ParV[static_cast<size_t>(p)];
    if (record) {
        min = record->Min;
        max = record->Max;
    } else {
        min = 0;
        max = 255;
    }
}

// Max is applied before min, so a record with min above max yields min; e.g. v=7 with min 10, max
// 5 becomes 5 and then 10.
qint64 clampToRange(qint64 v, qint64 min, qint64 max)
{
    if (v > max)
        v = max;
    if (v < min)
        v = min;
    return v;
}

// A slot counts only if both indices lie inside the bank store and its image has exactly ImageSize
// bytes, so an empty or short slot is refused before any byte is read from it.
bool completeSlot(qint64 bank, qint64 program)
{
    if (bank < 0 || bank >= Declaration_Module::BankSlots || program < 0
        || program >= Declaration_Module::ProgramSlots)
        return false;
    return Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].image().size() == ImageSize;
}

} // namespace

void GeneratParClass::setEngineFactory(EngineFactory factory)
{
    m_engineFactory = std::move(factory);
}

// Each call builds a new engine, so two breedings without a factory draw different sequences,
// while a factory that returns an engine with a fixed seed makes a breeding repeat exactly for the
// same parents.
GeneratParClass::Engine GeneratParClass::newEngine() const
{
    if (m_engineFactory)
        return m_engineFactory();
    // Four draws from std::random_device feed a seed_seq, which spreads them over the engine's
    // whole state.
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return Engine(seed);
}

// All four blocks start zero-filled at their full sizes, so every entry counts as included until
// its filter byte is set.
GeneratParClass::GeneratParClass()
    : GF_BUTSET(ButsetSize, '\0'), GF_FILTER(FilterSize, '\0'), GF_PADSET(PadsetSize, '\0'),
      GF_MOMDAD(MomDadSize, '\0')
{
    Init_Generator();
}

// Appends to the three parallel vectors together, so one entry index addresses the same entry in
// GenPar_Inx, GenPar_Desc and GenPar_Group.
void GeneratParClass::add(const char *caption, qint64 parameter, qint64 group)
{
    GenPar_Desc.append(QString::fromLatin1(caption));
    GenPar_Inx.append(parameter);
    GenPar_Group.append(group);
}

void GeneratParClass::Init_Generator()
{
    // Each row holds a caption, a layer-A program byte and a group; the row position becomes the
    // entry number, 0 to 135 for these 136 rows.
    struct Entry { const char *caption; qint64 parameter; qint64 group; };
    static constexpr Entry table[] = {
        {"Osc 1 Frequency", 0, 1}, {"Osc 2 Frequency", 1, 1}, {"Osc 1 Fine", 2, 1},
        {"Osc 2 Fine", 3, 1}, {"Osc Sync", 17, 1}, {"Osc 1 Shape", 4, 1},
        {"Osc 1 Shape Mode", 6, 1}, {"Osc 1 Sub Level", 15, 1}, {"Noise", 16, 1},
        {"Osc 2 Shape", 5, 1}, {"Osc 2 Shape Mode", 7, 1}, {"Osc 1 Keyboard", 10, 1},
        {"Osc 1 Note Reset", 12, 1}, {"Osc 2 Keyboard", 11, 1}, {"Osc 2 Note Reset", 13, 1},
        {"Osc Mix", 14, 1}, {"Osc Slop", 21, 1},
        {"VCA Level", 27, 2}, {"AMP Envelope Amt", 33, 2}, {"AMP Velocity", 36, 2},
        {"AMP Delay", 39, 2}, {"AMP Attack", 42, 2}, {"AMP Decay", 45, 2},
        {"AMP Sustain", 48, 2}, {"AMP Release", 51, 2},
        {"AUX Destination", 30, 3}, {"AUX Envelope Amt", 34, 3}, {"AUX Velocity", 37, 3},
        {"AUX Delay", 40, 3}, {"AUX Attack", 43, 3}, {"AUX Decay", 46, 3},
        {"AUX Sustain", 49, 3}, {"AUX Release", 52, 3}, {"AUX Env Repeat", 31, 3},
        {"LPF Cutoff", 22, 4}, {"Resonance", 23, 4}, {"LPF Env Amount", 32, 4},
        {"LPF Velocity", 35, 4}, {"LPF Key Amount", 24, 4}, {"Audio Mod", 25, 4},
        {"4 Pole", 26, 4}, {"LPF Delay", 38, 4}, {"LPF Attack", 41, 4}, {"LPF Decay", 44, 4},
        {"LPF Sustain", 47, 4}, {"LPF Release", 50, 4},
        {"FX Type", 115, 5}, {"FX Off/On", 116, 5}, {"FX Mix", 117, 5},
        {"FX Clock Sync", 120, 5}, {"FX Parameter 1", 118, 5}, {"FX Parameter 2", 119, 5},
        {"FX Sync Rate", 121, 5},
        {"LFO 1 Shape", 57, 6}, {"LFO 2 Shape", 58, 6}, {"LFO 3 Shape", 59, 6},
        {"LFO 4 Shape", 60, 6}, {"LFO 1 Frequency", 53, 6}, {"LFO 2 Frequency", 54, 6},
        {"LFO 3 Frequency", 55, 6}, {"LFO 4 Frequency", 56, 6},
        {"LFO 1 Destination", 65, 6}, {"LFO 2 Destination", 66, 6},
        {"LFO 3 Destination", 67, 6}, {"LFO 4 Destination", 68, 6},
        {"LFO 1 Amount", 61, 6}, {"LFO 2 Amount", 62, 6}, {"LFO 3 Amount", 63, 6},
        {"LFO 4 Amount", 64, 6}, {"LFO 1 Key Sync", 69, 6}, {"LFO 2 Key Sync", 70, 6},
        {"LFO 3 Key Sync", 71, 6}, {"LFO 4 Key Sync", 72, 6}, {"LFO 1 Clock Sync", 73, 6},
        {"LFO 2 Clock Sync", 74, 6}, {"LFO 3 Clock Sync", 75, 6}, {"LFO 4 Clock Sync", 76, 6},
        {"MOD 1 Source", 77, 7}, {"MOD 2 Source", 78, 7}, {"MOD 3 Source", 79, 7},
        {"MOD 4 Source", 80, 7}, {"MOD 5 Source", 81, 7}, {"MOD 6 Source", 82, 7},
        {"MOD 7 Source", 83, 7}, {"MOD 8 Source", 84, 7},
        {"MOD 1 Destin.", 93, 7}, {"MOD 2 Destin.", 94, 7}, {"MOD 3 Destin.", 95, 7},
        {"MOD 4 Destin.", 96, 7}, {"MOD 5 Destin.", 97, 7}, {"MOD 6 Destin.", 98, 7},
        {"MOD 7 Destin.", 99, 7}, {"MOD 8 Destin.", 100, 7},
        {"MOD 1 Amount", 85, 7}, {"MOD 2 Amount", 86, 7}, {"MOD 3 Amount", 87, 7},
        {"MOD 4 Amount", 88, 7}, {"MOD 5 Amount", 89, 7}, {"MOD 6 Amount", 90, 7},
        {"MOD 7 Amount", 91, 7}, {"MOD 8 Amount", 92, 7},
        {"ModW Destin.", 102, 14}, {"Pressure Destin.", 104, 14}, {"Breath Destin.", 106, 14},
        {"Velocity Destin.", 108, 14}, {"Foot Ped. Destin.", 110, 14},
        {"ModW Amount", 101, 14}, {"Pressure Amount", 103, 14}, {"BreathC. Amount", 105, 14},
        {"Velocity Amount", 107, 14}, {"Foot Ped. Amount", 109, 14},
        {"Glide Mode", 18, 8}, {"Glide On/Off", 19, 8}, {"Glide Osc 1 Rate", 8, 8},
        {"Glide Osc 2 Rate", 9, 8},
        {"Unison Mode", 124, 9}, {"Unison On/Off", 123, 9}, {"Unison Assign", 125, 9},
        {"Unison Detune", 208, 9},
        {"Voice Vol", 28, 10}, {"Pan Spread", 29, 10}, {"Pan Mod", 209, 10},
        {"Key Mode", 122, 10}, {"Pitch B. Range", 20, 10},
        {"Clock Tempo", 130, 11}, {"Clock Divide", 131, 11},
        {"Sequencer Mode", 138, 12}, {"G. Seq Destination 1", 111, 12},
        {"G. Seq Destination 2", 112, 12}, {"G. Seq Destination 3", 113, 12},
        {"G. Seq Destination 4", 114, 12}, {"Arp Mode", 132, 12}, {"Arp Off/On", 136, 12},
        {"Arp Octaves", 133, 12}, {"Arp Repeats", 134, 12}, {"Arp Relatch", 135, 12},
    };
    for (const Entry &e : table)
        add(e.caption, e.parameter, e.group);
    // Taken before the A/B and name entries are added, so it is the last index of the 136 sound
    // entries, 135.
    GenUsablePar_Count = GenPar_Inx.size() - 1;
    // Entries 136 and 137 and the twenty name characters 138-157 (program bytes 235-254) follow;
    // breeding and morphing run up to GenPar_Count and so reach them too.
    add("A B Mode", 231, PanelGroup::ABMode);
    add("A B Split Point", 232, PanelGroup::ABMode);
    for (int k = 0; k < 20; ++k) {
        GenPar_Desc.append(QStringLiteral("Name Char ") + QString::number(k + 1));
        GenPar_Inx.append(235 + k);
        GenPar_Group.append(PanelGroup::Name);
    }
    // The last valid entry index, 157, used as the inclusive bound of every loop over the table.
    GenPar_Count = GenPar_Inx.size() - 1;
}

bool GeneratParClass::Generate_ver2(qint64 type, qint64 momBank, qint64 momProg, qint64 dadBank,
                                    qint64 dadProg)
{
    // Both parents are read whole before any offspring is replaced, so a parent in bank 8 (a
    // copy of an offspring) or the same slot twice breeds normally.
    if (!completeSlot(momBank, momProg) || !completeSlot(dadBank, dadProg))
        return false;
    const QByteArray parents[2] = {
        Declaration_Module::V2_PROG()[size_t(momBank)][size_t(momProg)].image(),
        Declaration_Module::V2_PROG()[size_t(dadBank)][size_t(dadProg)].image()};
    const auto *mom = reinterpret_cast<const uchar *>(parents[0].constData());
    const auto *dad = reinterpret_cast<const uchar *>(parents[1].constData());

    // One engine drives all 128 offspring, so each offspring draws coins that differ from those of
    // the ones before it.
    Engine engine = newEngine();
    std::uniform_int_distribution<int> coin(0, 1);

    for (int k = 0; k < 128; ++k) {
        // Every offspring starts as a copy of the first parent, so bytes of excluded entries,
        // switched-off layers and bytes outside the table come from it unchanged.
        QByteArray image = parents[0];
        char *out = image.data();
        for (qint64 j = 0; j <= GenPar_Count; ++j) {
            if (GF_FILTER.at(j) != 0)
                continue;
            for (const Layer layer : BothLayers) {
                if (!LAY_F[size_t(layerNumber(layer))])
                    continue;
                // The entry's layer-A byte is shifted by LayerOffset times the layer number to
                // reach the same parameter in the other layer.
                const qint64 x = GenPar_Inx[j] + layerNumber(layer) * LayerOffset;
                qint64 min = 0;
                qint64 max = 0;
                rangeOf(x, min, max);
                const qint64 m = mom[x];
                const qint64 d = dad[x];
                qint64 v = m;
                // Types 0 and 2 both take each byte from either parent on an even coin flip. Type
                // 1 steps from the first parent toward the second as k goes from 0 to 127. Type 3
                // ignores both parents and draws uniformly in the byte's range. Any other type
                // keeps the first parent's byte.
                switch (type) {
                case 0:
                case 2:
                    v = coin(engine) == 0 ? m : d;
                    break;
                case 1:
                    // floor rather than truncation, so a falling step rounds down: m=10, d=50,
                    // k=64 gives 10+floor(20.16)=30, while m=50, d=10 gives 50+floor(-20.16)=29;
                    // k=0 yields m and k=127 yields d.
                    v = m + static_cast<qint64>(std::floor(double(d - m) * (double(k) / 127.0)));
                    break;
                case 3:
                    // A range with min above max cannot feed the distribution, so that case takes
                    // min.
                    v = min <= max ? std::uniform_int_distribution<qint64>(min, max)(engine) : min;
                    break;
                default:
                    break;
                }
                // Clamping keeps every written byte within its range, including parent bytes that
                // were already outside it.
                out[x] = static_cast<char>(clampToRange(v, min, max));
            }
        }
        // The image goes into a fresh V2_program stored in offspring slot k, replacing what that
        // slot held.
        V2_program kid;
        kid.SetData(image);
        Declaration_Module::MW_Kid()[size_t(k)] = kid;
    }
    return true;
}

// A non-zero byte excludes the entry from breeding, morphing and the morph graph; indices from
// 1000 on are ignored.
void GeneratParClass::set_ParFilter(qint64 index, bool excluded)
{
    if (index >= 0 && index < FilterSize)
        GF_FILTER[index] = excluded ? 1 : 0;
}

void GeneratParClass::set_LayerFilter(Layer layer, bool included)
{
    LAY_F[size_t(layerNumber(layer))] = included;
}

// Stores the group switch as 0 or 1 and, like the filter, ignores indices outside the 1000-byte
// block.
void GeneratParClass::set_ButFilter(qint64 index, bool on)
{
    if (index >= 0 && index < ButsetSize)
        GF_BUTSET[index] = on ? 1 : 0;
}

// Step 0 yields a and step 100 yields b; values in between are truncated, e.g. a=10, b=50, step 33
// gives 40*0.33+10=23.2, stored as 23, before clamping to max and then min.
int GeneratParClass::morphValue(int a, int b, int step, qint64 min, qint64 max)
{
    const double t = double(step) / 100.0;
    const qint64 v = static_cast<qint64>(std::trunc(double(b - a) * t + double(a)));
    return static_cast<int>(clampToRange(v, min, max));
}

// Both programs must hold a complete image, otherwise Morphers() keeps its previous steps.
void GeneratParClass::Morph_Function()
{
    if (MOM_V12.image().size() != ImageSize || DAD_V12.image().size() != ImageSize)
        return;
    const QByteArray a = MOM_V12.image();
    const auto *pa = reinterpret_cast<const uchar *>(a.constData());
    const auto *pb = reinterpret_cast<const uchar *>(DAD_V12.image().constData());
    // Step s lies s/100 of the way from MOM_V12 to DAD_V12 for every included entry and layer, and
    // each step replaces the morph slot of the same index.
    for (int s = 0; s < MorpherModule::MorphSteps; ++s) {
        QByteArray w = a;
        for (qint64 j = 0; j <= GenPar_Count; ++j) {
            if (GF_FILTER.at(j) != 0)
                continue;
            for (const Layer layer : BothLayers) {
                if (!LAY_F[size_t(layerNumber(layer))])
                    continue;
                const qint64 p = GenPar_Inx[j] + layerNumber(layer) * LayerOffset;
                qint64 min = 0;
                qint64 max = 0;
                rangeOf(p, min, max);
                w[p] = static_cast<char>(morphValue(pa[p], pb[p], s, min, max));
            }
        }
        V2_program step;
        step.SetData(w);
        MorpherModule::Morphers()[size_t(s)] = step;
    }
}

// 77 and 88 are the only kinds with a file; any other kind yields an empty name, which both save
// and load refuse.
QString GeneratParClass::settingsFileName(qint64 kind)
{
    if (kind == 77)
        return QStringLiteral("soundGen.prfn");
    if (kind == 88)
        return QStringLiteral("soundMorph.prfn");
    return {};
}

bool GeneratParClass::File_Save_Instance(qint64 kind)
{
    const QString name = settingsFileName(kind);
    if (name.isEmpty())
        return false;
    // Writes 2100 bytes: filter, then switches, then pad preset; GF_MOMDAD is not part of the
    // saved data.
    return App::Preference_File_Save_Bin(name, GF_FILTER + GF_BUTSET + GF_PADSET);
}

bool GeneratParClass::File_Load_Instance(qint64 kind)
{
    const QString name = settingsFileName(kind);
    if (name.isEmpty())
        return false;
    // A missing file becomes an empty array, which the size check below rejects.
    const QByteArray bytes = App::Preference_File_Load_Bin(name).value_or(QByteArray());
    // Only a file that holds all three blocks is taken; a shorter one is never written by us.
    if (bytes.size() < SettingsFileSize)
        return false;
    // Only the bytes of the 158 table entries are taken; the rest of GF_FILTER keeps its current
    // values.
    for (qint64 j = 0; j <= GenPar_Count; ++j)
        GF_FILTER[j] = bytes.at(j);
    for (int k = 0; k < ButsetBytesRead; ++k)
        GF_BUTSET[k] = bytes.at(FilterSize + k);
    for (int m = 0; m < PadsetSize; ++m)
        GF_PADSET[m] = bytes.at(FilterSize + ButsetSize + m);
    // A file of 2100 to 2199 bytes carries no parent slot, so default_MOMDAD runs and GF_MOMDAD
    // stays as it was.
    if (bytes.size() < SettingsFileSize + MomDadSize) {
        default_MOMDAD(kind);
    } else {
        for (int m = 0; m < MomDadSize; ++m)
            GF_MOMDAD[m] = bytes.at(SettingsFileSize + m);
    }
    return true;
}

void GeneratParClass::default_MOMDAD(qint64)
{
    // The parent slot keeps what it holds when the file has none.
}

// Each getter returns its byte as 0-255, whatever the signedness of char.
qint64 GeneratParClass::get_MOMDAD_BN_mom() const { return uchar(GF_MOMDAD.at(60)); }
qint64 GeneratParClass::get_MOMDAD_PR_mom() const { return uchar(GF_MOMDAD.at(61)); }
qint64 GeneratParClass::get_MOMDAD_BN_dad() const { return uchar(GF_MOMDAD.at(70)); }
qint64 GeneratParClass::get_MOMDAD_PR_dad() const { return uchar(GF_MOMDAD.at(71)); }
qint64 GeneratParClass::get_MOMDAD_fun() const { return uchar(GF_MOMDAD.at(80)); }
qint64 GeneratParClass::get_MOMDAD_perc() const { return uchar(GF_MOMDAD.at(90)); }

// Decodes bytes 0-59 as UTF-8 up to the last non-zero byte, so trailing padding is dropped while
// zero bytes inside the name are kept.
QString GeneratParClass::get_MOMDAD_name() const
{
    if (GF_MOMDAD.size() < MomDadSize)
        return {};
    int last = -1;
    for (int i = 0; i < NameBytes; ++i)
        if (GF_MOMDAD.at(i) != 0)
            last = i;
    return last < 0 ? QString() : QString::fromUtf8(GF_MOMDAD.left(last + 1));
}

// Only the low eight bits are kept, so 300 is stored as 44 and -1 reads back as 255.
void GeneratParClass::setMomDadByte(int index, qint64 value)
{
    GF_MOMDAD[index] = static_cast<char>(value & 0xFF);
}

// A stamp of 0 leaves the block untouched; any other stamp is written to byte 99 together with the
// field.
void GeneratParClass::set_MOMDAD_mom(qint64 stamp, qint64 bank, qint64 program)
{
    if (stamp == 0)
        return;
    setMomDadByte(99, stamp);
    setMomDadByte(60, bank);
    setMomDadByte(61, program);
}

void GeneratParClass::set_MOMDAD_dad(qint64 stamp, qint64 bank, qint64 program)
{
    if (stamp == 0)
        return;
    setMomDadByte(99, stamp);
    setMomDadByte(70, bank);
    setMomDadByte(71, program);
}

void GeneratParClass::set_MOMDAD_fun(qint64 stamp, qint64 value)
{
    if (stamp == 0)
        return;
    setMomDadByte(99, stamp);
    setMomDadByte(80, value);
}

void GeneratParClass::set_MOMDAD_perc(qint64 stamp, qint64 value)
{
    if (stamp == 0)
        return;
    setMomDadByte(99, stamp);
    setMomDadByte(90, value);
}

// The name is cut to 60 UTF-8 bytes and the rest of the field is zero-filled, so a shorter name
// clears what a longer one left behind.
void GeneratParClass::set_MOMDAD_name(qint64 stamp, const QString &name)
{
    if (stamp == 0)
        return;
    setMomDadByte(99, stamp);
    const QByteArray text = name.toUtf8();
    const int n = std::min<int>(int(text.size()), NameBytes);
    for (int i = 0; i < NameBytes; ++i)
        GF_MOMDAD[i] = i < n ? text.at(i) : '\0';
}

// Writes every field under one stamp; the name goes through set_MOMDAD_name, which writes byte 99
// again with the same stamp.
void GeneratParClass::set_MOMDAD(qint64 stamp, const QString &name, qint64 momBank,
                                 qint64 momProg, qint64 dadBank, qint64 dadProg, qint64 function,
                                 qint64 percentage)
{
    if (stamp == 0)
        return;
    setMomDadByte(99, stamp);
    set_MOMDAD_name(stamp, name);
    setMomDadByte(60, momBank);
    setMomDadByte(61, momProg);
    setMomDadByte(70, dadBank);
    setMomDadByte(71, dadProg);
    setMomDadByte(80, function);
    setMomDadByte(90, percentage);
}
