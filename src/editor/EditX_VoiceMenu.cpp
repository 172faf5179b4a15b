/*
 * Binds the voice menu's six page items at once, each to a handler that calls Group_Select with
 * its page index, from 0 for OSC/CLOCK up to 5 for CONTROLS, in menu order. Every handler returns
 * true, so runMenuCommand never falls back to the application menu for them.
 */
#include "editor/EditX.h"

// Voice menu: the six pages of the voice view.
void EditX::AddMenuHandlers_Voice()
{
    bindCommand(QStringLiteral("ParametersOSCCLOCK"), [this] { return _ParametersOSCCLOCK_Action(); });
    bindCommand(QStringLiteral("ParametersAMPLPF"), [this] { return _ParametersAMPLPF_Action(); });
    bindCommand(QStringLiteral("ParametersEFFECTAUX"), [this] { return _ParametersEFFECTAUX_Action(); });
    bindCommand(QStringLiteral("ParametersLFO"), [this] { return _ParametersLFO_Action(); });
    bindCommand(QStringLiteral("ParametersMODULATION"), [this] { return _ParametersMODULATION_Action(); });
    bindCommand(QStringLiteral("ParametersCONTROLS"), [this] { return _ParametersCONTROLS_Action(); });
}

bool EditX::_ParametersOSCCLOCK_Action()
{
    Group_Select(0);
    return true;
}

bool EditX::_ParametersAMPLPF_Action()
{
    Group_Select(1);
    return true;
}

bool EditX::_ParametersEFFECTAUX_Action()
{
    Group_Select(2);
    return true;
}

bool EditX::_ParametersLFO_Action()
{
    Group_Select(3);
    return true;
}

bool EditX::_ParametersMODULATION_Action()
{
    Group_Select(4);
    return true;
}

bool EditX::_ParametersCONTROLS_Action()
{
    Group_Select(5);
    return true;
}
