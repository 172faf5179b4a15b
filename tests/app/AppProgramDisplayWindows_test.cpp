// The program's display windows: installed while they live, and a displayed program never makes
// a window that is not there.
#include "app/AppProgramDisplayWindows.h"

#include "app/HookList.h"
#include "sequencer/SeqGATE.h"
#include "sequencer/seqPOLY.h"
#include "tools/TemplateWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(AppProgramDisplayWindows, InstalledWhileTheyLiveAndMakingNoWindow)
{
    const QString hook = QStringLiteral("ProgramDisplayViews::Windows");
    ASSERT_EQ(ProgramDisplayViews::Windows::installed(), nullptr);
    {
        AppProgramDisplayWindows windows;
        EXPECT_EQ(ProgramDisplayViews::Windows::installed(), &windows);
        EXPECT_TRUE(HookList::isInstalled(hook));
        // No window is open: every entry passes, none makes its window.
        using W = ProgramDisplayViews::Windows;
        for (void (W::*entry)() : {&W::gatedSequencer, &W::polySequencer, &W::templatePoly, &W::templateGated,
                                   &W::templateArp, &W::templateFilter, &W::templateFX, &W::templateLayer})
            (windows.*entry)();
        EXPECT_EQ(SeqGATE::existing(), nullptr);
        EXPECT_EQ(seqPOLY::existing(), nullptr);
        for (int kind : {44, 55, 66, 77, 88, 99})
            EXPECT_EQ(TemplateWindow::existing(kind), nullptr) << kind;
    }
    EXPECT_EQ(ProgramDisplayViews::Windows::installed(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(hook));
}

} // namespace
