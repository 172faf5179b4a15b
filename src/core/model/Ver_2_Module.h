#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <memory>

#include "core/model/ProgramLayout.h"
#include "core/model/QlbVirCont.h"

// The parameter table of the 2048 program parameters, the NRPN map and the
// parameter groups.
namespace Ver_2_Module {

// Records of bytes 0-2047 (layer A 0-1023, layer B 1024-2047); slots 2048-2050 stay empty.
inline constexpr int ParVSlots = 2051;
inline constexpr int ParameterCount = ProgramLayout::ImageSize;
using ProgramLayout::LayerSize;
inline constexpr int PampSlots = 5001;

extern std::array<std::unique_ptr<QlbVirCont>, ParVSlots> ParV;

// NRPN number -> record index; 0 where no record carries the number.
extern std::array<qint64, PampSlots> PAMP;

// The gated-sequencer window's own records, indexed by program byte.
extern std::array<std::unique_ptr<QlbVirCont>, ParVSlots> GateV;

// Group names, short names and panel sizes and tops, by group number; they never change.
extern const std::array<QString, 100> GrpName;
extern const std::array<QString, 100> GrpNameS;
extern const std::array<qint64, 31> GrpTop;
extern const std::array<qint64, 101> GrpWidth;
extern const std::array<qint64, 101> GrpHeight;
// The panels' left edges for the page the main window shows, the running session's
// (session().groupLefts): they move with the page chosen.
std::array<qint64, 31> &GrpLeft();

// Builds the table, the groups and the NRPN map, running the main step (the global-settings
// table, which the main window's code builds) after the layers. Runs once at start; calling it
// again rebuilds everything from scratch.
void Load_X6_Parameters(const std::function<void()> &mainStep = {});

// PAMP lookup for numbers from outside (received NRPNs): 0 for numbers no
// record carries, also for numbers beyond the map.
qint64 PampAt(qint64 nrpn);

} // namespace Ver_2_Module
