#pragma once

#include <QString>
#include <QtGlobal>

class V2_program;

// The way from a program display to the rename window: through the window targets
// (CommandTargets::Windows); until they are installed, a request does nothing.
namespace ProgramRename {

// Brings up the rename window for program in the given kind ("ED" renames the program, "LR"
// layer B), with its bank and program number.
void Request(V2_program &program, qint64 bank, qint64 number, const QString &kind);

} // namespace ProgramRename
