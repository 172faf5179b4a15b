#include "controls/ProgramRename.h"

#include <utility>

namespace ProgramRename {

namespace {
Handler &current()
{
    static Handler handler;
    return handler;
}
} // namespace

void setHandler(Handler handler) { current() = std::move(handler); }
bool installed() { return bool(current()); }

void Request(V2_program &program, qint64 bank, qint64 number, const QString &kind)
{
    if (current())
        current()(program, bank, number, kind);
}

} // namespace ProgramRename
