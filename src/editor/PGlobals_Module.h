#pragma once

// The table of the instrument's global settings.
namespace PGlobals_Module {

// Puts a new control into every slot of Global_Module::MprV and describes the 25 globals
// (slots 0-25 without 10): caption, place on the panel, range, control and value-text types,
// NRPN. Run once at start as the last step of the parameter table's construction.
void ConstructMain();

} // namespace PGlobals_Module
