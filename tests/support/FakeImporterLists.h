#pragma once

#include "support/InstalledFake.h"
#include "z08/Z8_Module.h"

#include <functional>

// The '08 importer's lists for tests, installed while the object lives (InstalledFake): each
// entry runs its on... function (onRedrawZ8 for redrawZ8) when one is set, else does nothing.
class FakeImporterLists final
    : public InstalledFake<Z8_Module::ImporterLists, Z8_Module::ImporterListsInstallation, UnsetEntries::AnswerEmpty>
{
public:
    std::function<void()> onRedrawZ8;
    std::function<void(int)> onSelectZ8Row;
    std::function<void()> onRedrawV2;

    void redrawZ8() override { run(onRedrawZ8, &ImporterLists::redrawZ8); }
    void selectZ8Row(int row) override { run(onSelectZ8Row, &ImporterLists::selectZ8Row, row); }
    void redrawV2() override { run(onRedrawV2, &ImporterLists::redrawV2); }
};
