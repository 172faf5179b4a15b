// The real start-up wires the global settings: the table, the dump handler, the panel, the menu
// item and the hint.
#include "ShellFixture.h"

#include "app/AppSysexRoutes.h"
#include "editor/EditX.h"
#include "editor/Glob_Con.h"
#include "editor/Global_Module_Panel.h"
#include "controls/MenuEdit.h"
#include "editor/V2_FunctionsModule.h"
#include "editor/VirMainCont.h"
#include "core/midi/ZUZ_MIDI_Module_Router.h"
#include "core/model/Ver_2_Par_Module.h"

#include <QAction>

using GlobalSettingsWiring = ShellFixture;

// Every slot of Global_Module::MprV is cleared first, so the checks below pass only if startApp()
// itself fills slot 0 with the "Coarse" entry; a table left over from an earlier test cannot hide
// a missing install.
TEST_F(GlobalSettingsWiring, TheStartUpInstallsEveryPartOfTheGlobalSettings)
{
    for (auto &slot : Global_Module::MprV)
        slot.reset();
    startApp();
    ASSERT_NE(Global_Module::MprV[0], nullptr);
    EXPECT_EQ(Global_Module::MprV[0]->Caption, QStringLiteral("Coarse"));
    // The dynamic_cast checks that the installed routes are the app's own AppSysexRoutes, not just
    // any routes object.
    EXPECT_NE(dynamic_cast<AppSysexRoutes *>(ZUZ_MIDI_Module::SysexRoutes::installed()), nullptr);
    auto *main = static_cast<EditX *>(window.get());
    EXPECT_TRUE(bool(main->GlbWarning));
    ASSERT_NE(main->glbC(), nullptr);
    EXPECT_EQ(main->glbC()->CntNo().size(), 25u);
    QAction *item = main->menu()->item(QStringLiteral("mueMainSet"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
}
