// Step entries of the gated sequencer (4 tracks x 16) and the poly sequencer
// (6 tracks x 64 notes and velocities).
#include "core/app/Gate_Module.h"
#include "core/model/ControlTypes.h"
#include "core/model/PanelGroup.h"
#include "core/model/Ver_2_Module.h"
#include "core/model/Ver_2_Par_Module.h"

using Ver_2_Module::ParV;

namespace Ver_2_Par_Module {

void groupSet_SEQ_GATED()
{
    // No control of their own: the gated-sequencer window draws the steps.
    for (int t = 0; t < 4; ++t) {
        for (int s = 0; s < 16; ++s) {
            const int index = 140 + 16 * t + s;
            QlbVirCont &r = *ParV[index];
            r.Min = 0;
            r.Max = t == 0 ? 127 : 126;
            r.NRPN = index + 52;
            r.Caption = QStringLiteral("GS %1 Step %2").arg(t + 1).arg(s + 1);
            r.Group = PanelGroup::GatedSteps;
        }
    }
    // The gated sequencer window's own records close the group.
    Gate_Module::InitializeGate();
}

void groupSet_SEQ_POLY()
{
    // 0-255: the poly sequencer keeps flags in bit 7 of its note and velocity bytes.
    for (int mode = 0; mode < 2; ++mode) {
        const int base = mode == 0 ? 256 : 320;
        const QString kind = mode == 0 ? QStringLiteral(" Note ") : QStringLiteral(" Vel ");
        for (int s = 0; s < 64; ++s) {
            for (int t = 0; t < 6; ++t) {
                const int index = base + 128 * t + s;
                QlbVirCont &r = *ParV[index];
                r.InitializeMe(index, 22, QStringLiteral("Seq Step %1").arg(s + 1) + kind + QString::number(t + 1),
                               1000, 40 + 30 * s, 100, 30, 0, 255, ControlType::DataOnly, 0, index + 20);
                r.seq_Note = t;
                r.seq_mode = mode;
                r.seq_index = s;
            }
        }
    }
}

} // namespace Ver_2_Par_Module
