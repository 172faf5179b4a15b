#pragma once

#include <QString>

#include <functional>

// What the program object asks of other parts of the application: the value texts of a
// parameter, whether a layer's sequencer clock runner is running, and the sequencer switch.
namespace ProgramServices {

QString valueText(int valueTextType, int value);
bool sequencerRunning(int layer);
void setSequencerOnOff(int layer, int state, bool send);

void setValueTextProvider(std::function<QString(int, int)> provider);
void setSequencerSwitch(std::function<void(int, int, bool)> sequencerSwitch);

} // namespace ProgramServices
