#include "model/V2_program.h"

#include "app/core/Declarations.h"

#include <map>

namespace {

struct DisplayHandlers
{
    std::map<int, V2_program::DisplayHandler> handlers;
    int nextId = 1;
};

DisplayHandlers &displayHandlers()
{
    static DisplayHandlers d;
    return d;
}

} // namespace

int V2_program::addDisplayHandler(DisplayHandler handler)
{
    auto &d = displayHandlers();
    const int id = d.nextId++;
    d.handlers.emplace(id, std::move(handler));
    return id;
}

void V2_program::removeDisplayHandler(int id) { displayHandlers().handlers.erase(id); }

void V2_program::Display_Sound()
{
    // Cleared again however the handlers end.
    struct ApplyingFlag
    {
        ApplyingFlag() { Declarations::GONOT = true; }
        ~ApplyingFlag() { Declarations::GONOT = false; }
    } applying;
    // Copy first: a handler may add or remove handlers while it runs.
    const auto handlers = displayHandlers().handlers;
    for (const auto &[id, handler] : handlers) {
        if (handler)
            handler(*this);
    }
}
