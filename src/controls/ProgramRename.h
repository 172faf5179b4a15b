#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class V2_program;

// The way from a program display to the rename window. The window registers
// its handler once; until it does, a request does nothing.
namespace ProgramRename {

// program, bank, program number, kind ("ED" renames the program, "LR" layer B).
using Handler = std::function<void(V2_program &program, qint64 bank, qint64 number, const QString &kind)>;

void setHandler(Handler handler);
bool installed();
// Brings up the rename window for program in the given kind.
void Request(V2_program &program, qint64 bank, qint64 number, const QString &kind);

} // namespace ProgramRename
