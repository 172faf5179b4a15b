// Entries of the four LFOs, the modulation matrix and the performance controllers.
#include "core/model/ControlTypes.h"
#include "core/model/PanelGroup.h"
#include "core/model/ParameterRows.h"
#include "core/model/Ver_2_Par_Module.h"

using namespace ControlType;
using Ver_2_Module::ParV;

namespace Ver_2_Par_Module {

namespace {

void init(int index, qint64 group, const QString &caption, int left, int top, int width, int height, int min, int max,
          qint64 controlType, int valueTextType, int nrpn)
{
    ParV[index]->InitializeMe(index, group, caption, left, top, width, height, min, max, controlType, valueTextType,
                              nrpn);
}

} // namespace

void groupSet_LFO()
{
    constexpr qint64 group = PanelGroup::Lfo;
    // LFOs 1 and 3 in the left column, 2 and 4 in the right; 1 and 2 in the upper row.
    auto col = [](int n) { return (n == 2 || n == 4) ? 260 : 0; };
    auto row = [](int n) { return n >= 3 ? 166 : 0; };
    // The instrument numbers each LFO as five consecutive NRPNs: rate, shape, amount,
    // destination, clock sync; the key-sync switches are numbered apart.
    for (int n = 1; n <= 4; ++n)
        init(56 + n, group, QStringLiteral("SHAPE"), 16 + col(n), 16 + row(n), 70, 78, 0, 4, StripLfoShape, 11,
             38 + 5 * (n - 1));
    for (int n = 1; n <= 4; ++n)
        init(52 + n, group, QStringLiteral("FREQUENCY"), 108 + col(n), 16 + row(n), 73, 65, 0, 150, Knob, 10,
             37 + 5 * (n - 1));
    for (int n = 1; n <= 4; ++n)
        init(64 + n, group, QStringLiteral("DESTINATION"), 16 + col(n), 104 + row(n), 90, 34, 0, 52, ValueBox, 7,
             40 + 5 * (n - 1));
    for (int n = 1; n <= 4; ++n)
        init(60 + n, group, QStringLiteral("AMOUNT"), 108 + col(n), 90 + row(n), 73, 65, 0, 127, Knob, 0,
             39 + 5 * (n - 1));
    for (int n = 1; n <= 4; ++n)
        init(72 + n, group, QStringLiteral("KEY SYNC"), 184 + col(n), 115 + row(n), 65, 36, 0, 1, Switch, 12, 104 + n);
    for (int n = 1; n <= 4; ++n)
        init(68 + n, group, QStringLiteral("CLK SYNC"), 184 + col(n), 41 + row(n), 65, 36, 0, 1, Switch, 12,
             41 + 5 * (n - 1));

    for (int n = 1; n <= 4; ++n)
        ParV[204 + (n - 1)]->Reserved(204 + (n - 1), 0, QStringLiteral("FREQ SYNC"), 0, 0);
}

void groupSet_MOD()
{
    constexpr qint64 group = PanelGroup::Modulation;
    auto col = [](int n) { return 120 * ((n - 1) % 4); };
    auto row = [](int n) { return n >= 5 ? 166 : 0; };
    // Each slot is three consecutive NRPNs: source, amount, destination.
    for (int n = 1; n <= 8; ++n)
        init(76 + n, group, QStringLiteral("SOURCE %1").arg(n), 16 + col(n), 16 + row(n), 90, 34, 0, 22, ValueBox, 17,
             65 + 3 * (n - 1));
    for (int n = 1; n <= 8; ++n)
        init(92 + n, group, QStringLiteral("DESTINATION %1").arg(n), 16 + col(n), 52 + row(n), 90, 34, 0, 52, ValueBox,
             7, 67 + 3 * (n - 1));
    for (int n = 1; n <= 8; ++n) {
        // The instrument lets slot 5's amount reach 255.
        const int max = n == 5 ? 255 : 254;
        init(84 + n, group, QStringLiteral("AMOUNT %1").arg(n), 26 + col(n), 90 + row(n), 65, 65, 0, max, Knob, 21,
             66 + 3 * (n - 1));
    }

    // Performance controllers: amount and destination each, NRPN = index + 15.
    static constexpr ParameterRow amounts[] = {
        {101, "AMOUNT", 26, 90, 65, 65, 0, 254, Knob, 21, 116},
        {103, "AMOUNT", 146, 90, 65, 65, 0, 254, Knob, 21, 118},
        {105, "AMOUNT", 266, 90, 65, 65, 0, 254, Knob, 21, 120},
        {107, "AMOUNT", 26, 256, 65, 65, 0, 254, Knob, 21, 122},
        {109, "AMOUNT", 146, 256, 65, 65, 0, 254, Knob, 21, 124},
    };
    static constexpr ParameterRow destinations[] = {
        {102, "MW DESTINATION", 16, 52, 90, 34, 0, 52, ValueBox, 7, 117},
        {104, "PR DESTINATION", 136, 52, 90, 34, 0, 52, ValueBox, 7, 119},
        {106, "BR DESTINATION", 256, 52, 90, 34, 0, 52, ValueBox, 7, 121},
        {108, "VL DESTINATION", 16, 218, 90, 34, 0, 52, ValueBox, 7, 123},
        {110, "FP DESTINATION", 136, 218, 90, 34, 0, 52, ValueBox, 7, 125},
    };
    initializeRows(PanelGroup::Controllers, amounts);
    initializeRows(PanelGroup::Controllers, destinations);
}

} // namespace Ver_2_Par_Module
