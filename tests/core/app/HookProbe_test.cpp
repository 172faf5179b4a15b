/*
 * Checks HookProbe's process-wide pointer to a Hooks object. install swaps a new one in and
 * returns the previous one, while isInstalled asks the current object at call time and answers
 * false when none is set.
 */
#include <gtest/gtest.h>

#include "core/app/HookProbe.h"

#include <QStringList>

namespace {

class TestHooks final : public HookProbe::Hooks
{
public:
    bool isInstalled(const QString &name) const override { return installed.contains(name); }
    QStringList installed;
};

TEST(HookProbe, AsksTheInstalledHooksAndNoneCountsAsNotInstalled)
{
    const QString name = QStringLiteral("CommandTargets::ShowPiano");
    EXPECT_EQ(HookProbe::hooks(), nullptr);
    EXPECT_FALSE(HookProbe::isInstalled(name));

    TestHooks hooks;
    EXPECT_EQ(HookProbe::install(&hooks), nullptr);
    EXPECT_FALSE(HookProbe::isInstalled(name));
    hooks.installed << name;
    EXPECT_TRUE(HookProbe::isInstalled(name));
    EXPECT_FALSE(HookProbe::isInstalled(QStringLiteral("no such hook")));

    // Uninstalling hands back the test's object, so the global pointer does not outlive it.
    EXPECT_EQ(HookProbe::install(nullptr), &hooks);
    EXPECT_FALSE(HookProbe::isInstalled(name));
}

} // namespace
