// The program's targets of served edit-buffer requests: installed while they live; the phantom
// add writes nothing while there is no phantom store.
#include "app/AppEditBufferTargets.h"

#include "app/HookList.h"
#include "phantom/FileH.h"

#include <gtest/gtest.h>

namespace {

TEST(AppEditBufferTargets, InstalledWhileTheyLive)
{
    ASSERT_EQ(ZUZ_MIDI_Module::EditBufferTargets::installed(), nullptr);
    {
        AppEditBufferTargets targets;
        EXPECT_EQ(ZUZ_MIDI_Module::EditBufferTargets::installed(), &targets);
        EXPECT_TRUE(HookList::isInstalled(QStringLiteral("ZUZ_MIDI_Module::EditBufferTargets")));
    }
    EXPECT_EQ(ZUZ_MIDI_Module::EditBufferTargets::installed(), nullptr);
    EXPECT_FALSE(HookList::isInstalled(QStringLiteral("ZUZ_MIDI_Module::EditBufferTargets")));
}

TEST(AppEditBufferTargets, ThePhantomAddWithoutAStoreWritesNothing)
{
    AppEditBufferTargets targets;
    ASSERT_EQ(FileH::PhC(), nullptr);
    EXPECT_FALSE(targets.addToPhantom("Name", 3, false));
}

} // namespace
