#pragma once

#include "app/HookList.h"
#include "core/app/HookProbe.h"

#include <QObject>

// The windows' question whether a hook is installed, answered from the hook list. The start-up
// installs one, held by the main window.
class AppHookProbe final : public QObject, public HookProbe::Hooks
{
public:
    // Made installed; takes itself away when it goes.
    AppHookProbe() { HookProbe::install(this); }
    ~AppHookProbe() override
    {
        if (HookProbe::hooks() == this)
            HookProbe::install(nullptr);
    }
    AppHookProbe(const AppHookProbe &) = delete;
    AppHookProbe &operator=(const AppHookProbe &) = delete;

    bool isInstalled(const QString &name) const override { return HookList::isInstalled(name); }
};
