// The program's bank transmissions: installed while they live.
#include "app/AppBankTransmits.h"

#include "app/HookList.h"
#include "core/midi/TimerService.h"

#include <gtest/gtest.h>

namespace {

TEST(AppBankTransmits, InstalledWhileTheyLive)
{
    // Nothing may be installed before the scope, so the pointer and hook checks inside it can only
    // come from the object made there.
    ASSERT_EQ(BankTransmits::transmits(), nullptr);
    {
        AppBankTransmits transmits(TimerService::qt());
        EXPECT_EQ(BankTransmits::transmits(), &transmits);
        EXPECT_TRUE(HookList::isInstalled(QStringLiteral("BankTransmits::PhantomBank")));
        EXPECT_TRUE(HookList::isInstalled(QStringLiteral("BankTransmits::Programs")));
    }
    // Destroying transmits must clear the installed pointer and remove its hooks; only the
    // Programs hook is checked for removal.
    EXPECT_EQ(BankTransmits::transmits(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("BankTransmits::Programs")));
}

} // namespace
