#pragma once

#include "core/app/Key_Piano_Module.h"
#include "support/InstalledFake.h"

#include <functional>

// The Command key for tests, installed while the object lives (InstalledFake): held runs onHeld
// when one is set, else answers not held.
class FakeCommandKey final
    : public InstalledFake<Key_Piano_Module::CommandKey, Key_Piano_Module::CommandKeyInstallation, UnsetEntries::AnswerEmpty>
{
public:
    std::function<bool()> onHeld;

    bool held() override { return run(onHeld, &CommandKey::held); }
};
