// The program's routes of received SysEx: installed while they live; the global dump reaches the
// global settings, the MIDI setup window's status line only a window that is there.
#include "app/AppSysexRoutes.h"

#include "app/HookList.h"
#include "core/app/Global_Module_Values.h"
#include "core/app/Key_Piano_Module.h"
#include "editor/MIDI_IO.h"

#include <gtest/gtest.h>

namespace {

TEST(AppSysexRoutes, InstalledWhileTheyLive)
{
    ASSERT_EQ(ZUZ_MIDI_Module::SysexRoutes::installed(), nullptr);
    {
        AppSysexRoutes routes;
        EXPECT_EQ(ZUZ_MIDI_Module::SysexRoutes::installed(), &routes);
        EXPECT_TRUE(HookList::isInstalled(QStringLiteral("ZUZ_MIDI_Module::SysexRoutes")));
    }
    EXPECT_EQ(ZUZ_MIDI_Module::SysexRoutes::installed(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("ZUZ_MIDI_Module::SysexRoutes")));
}

TEST(AppSysexRoutes, AGlobalDumpSetsTheGlobalsAndTheOnLineShowMakesNoSetupWindow)
{
    AppSysexRoutes routes;
    QByteArray dump("\xF0\x01\x2F\x0F", 4);
    dump += QByteArray("\x05\x06\x03", 3);
    dump += char(0xF7);
    routes.Main_Dump(dump);
    EXPECT_EQ(Global_Module::MAIN_PAR()[0], 5);
    EXPECT_EQ(Global_Module::MAIN_PAR()[1], 6);
    EXPECT_EQ(Global_Module::MAIN_PAR()[2], 3);
    EXPECT_EQ(Key_Piano_Module::MIDI_CH(), 2) << "the instrument's channel 3";

    ASSERT_EQ(MIDI_IO::existing(), nullptr);
    routes.SetOnLine();
    EXPECT_EQ(MIDI_IO::existing(), nullptr);
}

} // namespace
