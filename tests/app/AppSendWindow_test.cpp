// The program's Send window target: installed while it lives, and the library's writes reach it
// only then.
#include "app/AppSendWindow.h"

#include "app/HookList.h"
#include "banks/WinPrgSend.h"
#include "core/app/NewLibrary_Module.h"
#include "core/midi/TimerService.h"

#include <gtest/gtest.h>

namespace {

TEST(AppSendWindow, InstalledWhileItLives)
{
    const char *entries[] = {"NewLibrary_Module::PasteWindow", "NewLibrary_Module::WriteFromLibWindow",
                             "NewLibrary_Module::InitializeWindow"};
    ASSERT_EQ(SendWindow::installed(), nullptr);
    {
        AppSendWindow window(TimerService::qt());
        EXPECT_EQ(SendWindow::installed(), &window);
        for (const char *entry : entries)
            EXPECT_TRUE(HookList::isInstalled(QString::fromLatin1(entry))) << entry;
    }
    EXPECT_EQ(SendWindow::installed(), nullptr);
    for (const char *entry : entries)
        EXPECT_FALSE(HookList::isInstalled(QString::fromLatin1(entry))) << entry;
    // Without it the writes open no window (and would not return if one were shown modally).
    NewLibrary_Module::EXE_PasteToProgramBank(0, 3, QStringLiteral("Write"), QStringLiteral("?"));
    NewLibrary_Module::EXE_WriteProgramsFromLib(0, 1, 2, QStringLiteral("Write"), QStringLiteral("?"), {0, 1});
    NewLibrary_Module::EXE_Initialize_Programs_In_Bank(1, QStringLiteral("Write"), QStringLiteral("?"), {4});
    EXPECT_EQ(WinPrgSend::existing(), nullptr);
}

} // namespace
