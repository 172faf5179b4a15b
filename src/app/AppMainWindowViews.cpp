#include "app/AppMainWindowViews.h"

#include "banks/PRBK_cont.h"
#include "editor/EditX.h"
#include "generator/MorpherCont.h"
#include "generator/SndMutCont.h"

QWidget *AppMainWindowViews::makeBanksView(QWidget *area, const TimerService &timers)
{
    return new PRBK_cont(area, timers);
}

QWidget *AppMainWindowViews::makeGeneticsView(QWidget *area)
{
    auto *genetics = new SndMutCont(area);
    // The main window being made is the one asking (it is held from the start of its making).
    if (EditX *main = EditX::existing())
        main->bindContainerCommand(genetics, QStringLiteral("FileQuit"),
                                   [genetics] { return genetics->_FileQuit_Action(); });
    return genetics;
}

QWidget *AppMainWindowViews::makeMorpherView(QWidget *area)
{
    return new MorpherCont(area);
}
