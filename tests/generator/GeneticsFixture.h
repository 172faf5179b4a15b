#pragma once

#include "MorpherFixture.h"

#include "app/YesNoBox.h"
#include "controls/Miscellinous.h"
#include "core/app/App_DoubleClick.h"
#include "core/app/Declaration_Module_MW_Kid.h"
#include "core/app/Declaration_Module_TopKids.h"
#include "core/app/DragTargets.h"
#include "controls/drag_Class_Prg.h"
#include "controls/QlbGridCont.h"
#include "generator/GenFilters_cont.h"
#include "generator/GeneratParClass.h"
#include "generator/GeneticsList.h"
#include "generator/SndMutCont.h"
#include "support/FakeDragTargets.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <memory>

// A genetics view over the fixture's bank store, breeding with a fixed seed, with the drag
// manager of the run and the view's drag targets installed; offspring and top offspring empty.
class GeneticsFixture : public MorpherFixture
{
protected:
    void SetUp() override
    {
        MorpherFixture::SetUp();
        for (auto &kid : Declaration_Module::MW_Kid())
            kid = V2_program();
        Declaration_Module::TopKids().clear();
        Declaration_Module::TopKidsCount() = 0;
        Declaration_Module::LIVEEDIT() = true;
        Miscellinous::makeDragManager(App::askYesNo);
        view = std::make_unique<SndMutCont>();
        view->resize(1000, 600);
        view->GFT()->GEN_OBJ()->setEngineFactory([] { return GeneratParClass::Engine(4242); });
        dragTargets.addToTopOf = [this](const V2_program &program) { return view && view->AddToTopOf(program); };
        dragTargets.kid = [](qint64 row) { return SndMutCont::Kid(row); };
        dragTargets.topKid = [](qint64 row) { return SndMutCont::TopKid(row); };
    }

    void TearDown() override
    {
        view.reset();
        Miscellinous::DRAG_P().reset();
        Declaration_Module::TopKids().clear();
        Declaration_Module::TopKidsCount() = 0;
        Declaration_Module::LIVEEDIT() = false;
        for (auto &kid : Declaration_Module::MW_Kid())
            kid = V2_program();
        MorpherFixture::TearDown();
        // The other tests of this program expect an empty bank store.
        for (auto &bank : Declaration_Module::V2_PROG())
            for (auto &slot : bank)
                slot = V2_program();
    }

    void open()
    {
        view->OpenMe();
        view->show();
    }

    // A press on a row of a picker (no double press).
    static void pick(QlbGridCont *grid, int line)
    {
        App::DB_X() = -100;
        App::m_Ticks() = 0;
        const QPoint at(60, line * 22 + 5);
        QTest::mousePress(grid, Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
    }

    // A click on a row of one of the two lists.
    static void click(GeneticsList *list, int row, Qt::KeyboardModifiers modifiers = {})
    {
        list->scrollTo(list->model()->index(row, 0));
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // Both parents picked (rows of user bank 1) and a breeding of the mode.
    void breed(int momRow = 0, int dadRow = 1, int mode = 0)
    {
        pick(view->PrGM(), momRow);
        pick(view->PrGD(), dadRow);
        view->Generate(mode);
    }

    // A drag out of a list, as its drag start makes it; nullptr when none starts.
    static std::unique_ptr<QMimeData> dragOutOf(GeneticsList &list, int row)
    {
        QDrag drag(&list);
        drag.setMimeData(new QMimeData);
        if (!list.DragRow || !list.DragRow(drag, row))
            return nullptr;
        auto copy = std::make_unique<QMimeData>();
        for (const QString &format : drag.mimeData()->formats())
            copy->setData(format, drag.mimeData()->data(format));
        return copy;
    }

    static void drop(GeneticsList &list, const QMimeData &item)
    {
        const QPoint at(20, 5);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &item, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &enter);
        QDropEvent event(QPointF(at), Qt::CopyAction | Qt::MoveAction, &item, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &event);
    }

    static QStringList column(const GeneticsList &list, int c)
    {
        QStringList texts;
        for (int r = 0; r < list.ListCount(); ++r)
            texts << list.Cell(r, c);
        return texts;
    }

    std::unique_ptr<SndMutCont> view;
    // The drag manager reaches the view as the start-up's targets reach the main window's.
    FakeDragTargets dragTargets;
};
