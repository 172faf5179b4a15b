#pragma once

#include "core/model/ProgramDisplayViews.h"

#include <functional>

// Program display windows for tests, installed for as long as the object lives (the ones before
// are put back after): each entry runs its function (on + the entry's name) when one is set,
// else passes on to the windows installed before (nothing when there were none).
class FakeProgramDisplayWindows final : public ProgramDisplayViews::Windows
{
public:
    FakeProgramDisplayWindows() = default;
    FakeProgramDisplayWindows(const FakeProgramDisplayWindows &) = delete;
    FakeProgramDisplayWindows &operator=(const FakeProgramDisplayWindows &) = delete;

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

    // The windows installed before this one.
    Windows *before() const { return m_installed.before(); }

private:
    void run(const Entry &work, void (Windows::*entry)())
    {
        if (work)
            work();
        else if (Windows *before = m_installed.before())
            (before->*entry)();
    }

    ProgramDisplayViews::WindowsInstallation m_installed{this};
};
