#pragma once

#include "controls/GeneratParClass.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <memory>

// The preset list of one X-Y pad: nine factory presets, then the presets added from stored pad
// blocks. A preset is a name (bytes, as stored) and four axis assignments, each a generator
// table entry (0-157) or -1 for none. The current preset is what the pad shows and edits.
//
// Pad block, the stored form of one preset (100 bytes): the name in bytes 0-59 (zero filled),
// then X-A, Y-A, X-B and Y-B as big-endian 16-bit values at offsets 60, 70, 80 and 90 (65535
// for none, zeros between them). On reading, a value above 10000 counts as none.
class PadPresetClass
{
public:
    static constexpr int BlockSize = 100;
    static constexpr int NameBytes = 60;
    // The largest value a block may carry; anything above counts as none.
    static constexpr qint64 LargestStored = 10000;

    PadPresetClass();

    // Appends a preset; the current preset does not change.
    void AddPreset(const QByteArray &name, qint64 xa, qint64 xb, qint64 ya, qint64 yb);
    // Index of the last preset (8 for the factory list), -1 when empty.
    qint64 Size() const { return qint64(m_presets.size()) - 1; }
    // Pops up every preset name at the mouse; the chosen index, or -1 when dismissed.
    qint64 Select_Preset() const;

    // The current preset as a pad block. The name is cut to 60 bytes before a character that
    // would be split there.
    QByteArray Pad_Collect() const;
    // Appends the preset a block holds and makes it current; a block under 100 bytes adds
    // nothing.
    void Pad_Add(const QByteArray &block);

    // The layer-A parameter of the current preset's axis; -1 when the axis has none or its
    // entry names no table entry (a stored block may hold up to 10000).
    qint64 Par_Pad_XA() const { return parameterOf(current().xa); }
    qint64 Par_Pad_XB() const { return parameterOf(current().xb); }
    qint64 Par_Pad_YA() const { return parameterOf(current().ya); }
    qint64 Par_Pad_YB() const { return parameterOf(current().yb); }

    QByteArray get_Pad_Name() const { return current().name; }
    qint64 get_Pad_XA() const { return current().xa; }
    qint64 get_Pad_XB() const { return current().xb; }
    qint64 get_Pad_YA() const { return current().ya; }
    qint64 get_Pad_YB() const { return current().yb; }
    void set_Pad_XA(qint64 entry) { current().xa = entry; }
    void set_Pad_XB(qint64 entry) { current().xb = entry; }
    void set_Pad_YA(qint64 entry) { current().ya = entry; }
    void set_Pad_YB(qint64 entry) { current().yb = entry; }
    // Makes the preset current; an index outside the list changes nothing.
    void set_CurPad(qint64 index);
    qint64 curPad() const { return m_cur; }

    // Index of the last factory preset.
    qint64 PST_Factory_Size = 0;
    // The generator table the pad's chooser and captions use.
    GeneratParClass &GPC() { return *m_gpc; }
    const GeneratParClass &GPC() const { return *m_gpc; }

    // The first bytes of name, at most limit, cut before a UTF-8 character that the limit
    // would split. Bytes that are not UTF-8 are cut as they stand.
    static QByteArray cutWhole(const QByteArray &name, qsizetype limit);

private:
    struct Preset
    {
        QByteArray name;
        qint64 xa = -1;
        qint64 xb = -1;
        qint64 ya = -1;
        qint64 yb = -1;
    };

    void Factory();
    Preset &current() { return m_presets[m_cur]; }
    const Preset &current() const { return m_presets.at(m_cur); }
    qint64 parameterOf(qint64 entry) const;

    std::unique_ptr<GeneratParClass> m_gpc;
    QList<Preset> m_presets;
    qint64 m_cur = 0;
};
