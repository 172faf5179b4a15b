#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <array>
#include <functional>
#include <random>

#include "core/model/V2_program.h"
#include "core/model/Layer.h"

// The program generator: the fixed table of 158 layer parameters it works on, the user's choice
// of excluded entries, group switches and layers, the settings blocks kept per view, breeding of
// 128 offspring from two parents of the bank store and the 101 morph steps between two programs.
class QPainter;

class GeneratParClass
{
public:
    // The random source of one breeding. Every breeding asks this generator's factory for a
    // fresh engine; without one the engine is seeded from the system's entropy (tests install a
    // fixed seed).
    using Engine = std::mt19937_64;
    using EngineFactory = std::function<Engine()>;
    void setEngineFactory(EngineFactory factory);

    GeneratParClass();

    // ---- The table (filled once by the constructor, read-only afterwards) ----
    // Entry n: layer-A program byte, caption and group. The entry number is stored in the
    // settings files and pad presets, so the order never changes.
    QVector<qint64> GenPar_Inx;
    QVector<QString> GenPar_Desc;
    QVector<qint64> GenPar_Group;
    qint64 GenPar_Count = 0;       // highest entry index (157)
    qint64 GenUsablePar_Count = 0; // highest entry index before "A B Mode" (135)

    // ---- The user's choice ----
    std::array<bool, 2> LAY_F{false, false}; // layer A, layer B take part

    // Program A and B of the morph steps.
    V2_program MOM_V12;
    V2_program DAD_V12;

    bool Pref_Loaded = false;

    // Settings blocks: group switch states (1000), entry exclusion flags (1000), the X-Y pad's
    // preset (100) and the parent slot (100).
    QByteArray GF_BUTSET;
    QByteArray GF_FILTER;
    QByteArray GF_PADSET;
    QByteArray GF_MOMDAD;

    // ---- Breeding ----
    // type 0 Mix, 1 Morph, 2 Mutate, 3 Random. Fills MW_Kid 0-127 from the two parents of the
    // bank store. False, with the offspring left as they were, when a parent slot is out of the
    // store's range or holds no complete image.
    bool Generate_ver2(qint64 type, qint64 momBank, qint64 momProg, qint64 dadBank, qint64 dadProg);

    // Setters of the choice; an index out of range changes nothing.
    void set_ParFilter(qint64 index, bool excluded);
    void set_LayerFilter(Layer layer, bool included);
    void set_ButFilter(qint64 index, bool on);

    // ---- Parameter chooser ----
    // Pops the chooser up where the mouse is and returns the chosen entry, -1 for "NONE" and
    // 10000 when the menu was closed without a choice.
    qint64 Pad_Pop();
    static constexpr qint64 NothingChosen = 10000;

    // ---- Morph steps ----
    // Replaces MorpherModule::Morphers() 0-100 with the steps from MOM_V12 to DAD_V12.
    // Does nothing when either program lacks a complete image.
    void Morph_Function();
    // The value of step s (0-100) between a and b, clamped to Max and then to Min.
    static int morphValue(int a, int b, int step, qint64 min, qint64 max);

    // ---- Morph graph ----
    // For every included entry: A, B and the shown step of layer A as three 4-pixel boxes in
    // the entry's group colour, one column per entry across the width.
    qint64 mh_Height = 0;
    std::array<QColor, 257> mh_Kolory{};
    QImage mh_PPP_image;
    qint64 mh_Left = 0;
    QVector<qint64> mh_Par_DA;
    qint64 mh_Par_End = 0;
    QVector<qint64> mh_Par_MA;
    float mh_Spacer = 0.0F;
    QVector<qint64> mh_Par_RA;
    QVector<qint64> mh_Par_G;
    qint64 mh_Width = 0;
    qint64 mh_Top = 0;
    void mh_InitializeMe(qint64 left, qint64 top, qint64 width, qint64 height);
    // Paints the lists into mh_PPP_image and copies it onto the painter (when given); fewer
    // than two listed entries paint nothing at all.
    void mh_PaintGraph(QPainter *g);
    void mh_SetParams();
    // Lists the values of the step (0-100) and paints them.
    void mh_SetGraph(QPainter *g, qint64 step);
    // The graph's background, drawn once and then held.
    static const QImage &morphpic();

    // ---- Settings files ----
    // kind 77 "soundGen.prfn", 88 "soundMorph.prfn". Saving writes the first three blocks
    // (2100 bytes) and returns false when the file could not be written or the kind names no file.
    [[nodiscard]] bool File_Save_Instance(qint64 kind);
    // True when the file held at least the three blocks and they were filled from it; a
    // shorter file is refused like a missing one. 2200 bytes or more also fill GF_MOMDAD.
    bool File_Load_Instance(qint64 kind);
    void default_MOMDAD(qint64 kind);
    static QString settingsFileName(qint64 kind);

    // ---- Parent slot ----
    qint64 get_MOMDAD_BN_mom() const;
    qint64 get_MOMDAD_PR_mom() const;
    qint64 get_MOMDAD_BN_dad() const;
    qint64 get_MOMDAD_PR_dad() const;
    qint64 get_MOMDAD_fun() const;
    qint64 get_MOMDAD_perc() const;
    QString get_MOMDAD_name() const;
    void set_MOMDAD_mom(qint64 stamp, qint64 bank, qint64 program);
    void set_MOMDAD_dad(qint64 stamp, qint64 bank, qint64 program);
    void set_MOMDAD_fun(qint64 stamp, qint64 value);
    void set_MOMDAD_perc(qint64 stamp, qint64 value);
    void set_MOMDAD_name(qint64 stamp, const QString &name);
    void set_MOMDAD(qint64 stamp, const QString &name, qint64 momBank, qint64 momProg,
                    qint64 dadBank, qint64 dadProg, qint64 function, qint64 percentage);

private:
    void Init_Generator();
    void add(const char *caption, qint64 parameter, qint64 group);
    void setMomDadByte(int index, qint64 value);
    // A fresh engine from the factory, or one seeded from the system's entropy without one.
    Engine newEngine() const;

    EngineFactory m_engineFactory;
};
