#include "editor/EditX.h"

#include "core/app/CommandDispatch.h"
#include "core/model/Ver_2_Module_Switches.h"

// Sequencer menu: the sequencer window of either layer, and the sequencer and arpeggiator
// switches of both layers, in the edit buffer and on the instrument. Every command reports the
// choice handled.
void EditX::AddMenuHandlers_Sequencer()
{
    // The two window items wait for the sequencer windows.
    bindWhenInstalled(QStringLiteral("ParametersSequencerA"), QStringLiteral("CommandTargets::ShowSequencer"),
                      [this] { return _ParametersSequencerA_Action(); });
    bindWhenInstalled(QStringLiteral("ParametersSequencerB"), QStringLiteral("CommandTargets::ShowSequencer"),
                      [this] { return _ParametersSequencerB_Action(); });
    bindCommand(QStringLiteral("ParametersSequencerOnOff_A"), [this] { return _ParametersSequencerOnOff_A_Action(); });
    bindCommand(QStringLiteral("ParametersSequencerBOnOff_B"),
                [this] { return _ParametersSequencerBOnOff_B_Action(); });
    bindCommand(QStringLiteral("ParametersSequencerABOnOff"), [this] { return _ParametersSequencerABOnOff_Action(); });
    bindCommand(QStringLiteral("ParametersArpAOnOff"), [this] { return _ParametersArpAOnOff_Action(); });
    bindCommand(QStringLiteral("ParametersArpBOnOff"), [this] { return _ParametersArpBOnOff_Action(); });
}

// While greyed, their keys (Ctrl+7, Ctrl+8) are used up all the same: they never reach the
// keyboard shortcuts as digits.
bool EditX::_ParametersSequencerA_Action()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowSequencer(Layer::A);
    return true;
}

bool EditX::_ParametersSequencerB_Action()
{
    if (CommandTargets::Windows *targets = CommandTargets::windows())
        targets->ShowSequencer(Layer::B);
    return true;
}

bool EditX::_ParametersSequencerOnOff_A_Action()
{
    Ver_2_Module::toggleSequencer(Layer::A);
    return true;
}

bool EditX::_ParametersSequencerBOnOff_B_Action()
{
    Ver_2_Module::toggleSequencer(Layer::B);
    return true;
}

// Each layer is switched from its own state: one running and one stopped sequencer change places.
bool EditX::_ParametersSequencerABOnOff_Action()
{
    Ver_2_Module::toggleSequencer(Layer::A);
    Ver_2_Module::toggleSequencer(Layer::B);
    return true;
}

bool EditX::_ParametersArpAOnOff_Action()
{
    Ver_2_Module::toggleArpeggiator(Layer::A);
    return true;
}

bool EditX::_ParametersArpBOnOff_Action()
{
    Ver_2_Module::toggleArpeggiator(Layer::B);
    return true;
}
