#pragma once

#include <QtGlobal>

#include <functional>

// Construction of the parameter table (Ver_2_Module::ParV) and of the group table.
namespace Ver_2_Par_Module {

// The step of the construction that the main window's code gives: the global-settings table,
// run last. Empty: no such step.
using MainStep = std::function<void()>;

// Fills every record of the table: groups, layer A group by group, layer B as
// a copy of layer A, then the main step. Expects ParV to hold new records.
void ConstructPar(const MainStep &mainStep);

// Puts the group panels' left edges back to the start layout (page 0).
void ConstructGroups();

// Rewrites the group panels' left edges so that the fixed column is followed
// by page n (0-5) and the pages after it; earlier pages go out of sight (-1000).
void ConstructGroupLefts(qint64 n);

// Group fillers of layer A.
void groupSet_OSC();
void groupSet_FLT();
void groupSet_AMP();
void groupSet_AUX();
void groupSet_LFO();
void groupSet_MOD();
void groupSet_CAS();
void groupSet_MISC();
void groupSet_SEQ_GATED();
void groupSet_SEQ_POLY();

} // namespace Ver_2_Par_Module
