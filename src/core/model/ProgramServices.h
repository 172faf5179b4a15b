#pragma once

#include <QString>
#include <QtGlobal>

#include "core/model/Layer.h"

class V2_program;

// What the program object asks of the rest of the model: the value texts of a parameter,
// whether a layer's sequencer clock runner is running, the sequencer switch
// (Ver_2_Module::Set_Sequencer_OnOff), and the writing half of a parameter change.
namespace ProgramServices {

QString valueText(int valueTextType, int value);
bool sequencerRunning(Layer layer);
void setSequencerOnOff(Layer layer, int state, bool send);
// Writes one byte of a program and refreshes every display of it (SetParamChange_A / _B);
// nothing is sent.
void paramChange(V2_program &program, qint64 index, qint64 value);

} // namespace ProgramServices
