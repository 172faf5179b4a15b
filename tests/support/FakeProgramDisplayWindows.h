#pragma once

#include "core/model/ProgramDisplayViews.h"
#include "support/InstalledFake.h"

#include <functional>

// Program display windows for tests, installed while the object lives (InstalledFake): each
// entry runs its function (on + the entry's name) when one is set, else passes on to the windows
// installed before.
class FakeProgramDisplayWindows final
    : public InstalledFake<ProgramDisplayViews::Windows, ProgramDisplayViews::WindowsInstallation, UnsetEntries::PassOn>
{
public:
    using Entry = std::function<void()>;
    Entry onGatedSequencer;
    Entry onPolySequencer;
    Entry onTemplatePoly;
    Entry onTemplateGated;
    Entry onTemplateArp;
    Entry onTemplateFilter;
    Entry onTemplateFX;
    Entry onTemplateLayer;

    void gatedSequencer() override { run(onGatedSequencer, &Windows::gatedSequencer); }
    void polySequencer() override { run(onPolySequencer, &Windows::polySequencer); }
    void templatePoly() override { run(onTemplatePoly, &Windows::templatePoly); }
    void templateGated() override { run(onTemplateGated, &Windows::templateGated); }
    void templateArp() override { run(onTemplateArp, &Windows::templateArp); }
    void templateFilter() override { run(onTemplateFilter, &Windows::templateFilter); }
    void templateFX() override { run(onTemplateFX, &Windows::templateFX); }
    void templateLayer() override { run(onTemplateLayer, &Windows::templateLayer); }
};
