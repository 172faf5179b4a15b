#pragma once

#include "core/app/Session.h"
#include "banks/BanksFixture.h"

#include "controls/Miscellinous.h"
#include "controls/YesNoBox.h"
#include "core/app/DragTargets.h"
#include "support/FakeDragTargets.h"
#include "support/FakeUserMessage.h"
#include "app/AppBankListHooks.h"
#include "controls/drag_Class_Prg.h"
#include "banks/BankLista_cont.h"
#include "controls/List_Box_Class.h"
#include "core/midi/WinPrgSend_supportModule.h"
#include "core/midi/Program_Module.h"

#include <QAbstractButton>
#include <QDrag>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>

#include <array>
#include <map>
#include <memory>
#include <vector>
#include <optional>

// The library's records as a test keeps them: a list of records per category.
class FakeLibrary : public DragTargets::LibraryRecords
{
public:
    qint64 current = 4;
    std::map<qint64, std::vector<QByteArray>> records;

    qint64 Current_Cat() const override { return current; }
    QByteArray getItem(qint64 index, qint64 category) const override
    {
        const auto found = records.find(category);
        if (found == records.end() || index < 0 || index >= qint64(found->second.size()))
            return {};
        return found->second[size_t(index)];
    }
    QByteArray categoryRecords(qint64 category) const override
    {
        QByteArray block;
        if (const auto found = records.find(category); found != records.end()) {
            for (const QByteArray &record : found->second)
                block += record;
        }
        return block;
    }
    // The categories have no names.
    QString Cat_Label(qint64) const override { return {}; }
    void AddItem(const QByteArray &record, qint64 category) override
    {
        QByteArray copy = record;
        copy[ProgramLayout::CategoryByte] = char(category);
        records[category].push_back(copy);
    }
    void ReplaceItem(qint64 category, qint64 index, const QByteArray &record) override
    {
        records[category][size_t(index)] = record;
    }
};

// The bank manager's library side, counting what is asked of it.
class FakeLibraryView : public DragTargets::LibraryView
{
public:
    int displays = 0;
    int refreshes = 0;
    std::vector<qint64> movedTo;

    void DISPLAY_CATS() override { ++displays; }
    void RefreshLibList() override { ++refreshes; }
    void fun_MoveFromCurCatToOtherCat(qint64 category) override { movedTo.push_back(category); }
};

// A phantom bank on display, with selected bank and program rows.
class FakePhantom : public DragTargets::PhantomBanks
{
public:
    bool active = true;
    int selectedBank = 0;
    int selectedProgram = 20;
    std::array<V2_program, 128> programs;
    std::vector<int> updated;

    bool ACTIVE() const override { return active; }
    bool assert_BP() override { return selectedBank >= 0 && selectedProgram >= 0; }
    int phan_PROG() const override { return selectedProgram; }
    V2_program &PHAN_P(int row) override { return programs[size_t(row)]; }
    void Update_Row(int row) override { updated.push_back(row); }
};

// A program list of a window not built yet, wired to the drag manager as that window wires its
// list: several rows may be selected.
class TestList : public List_Box_Class
{
public:
    explicit TestList(int rows)
    {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        resize(230, 400);
        Event_Open();
        AppendRows(rows);
        setRowHeight(20);
    }

    void selectRows(std::initializer_list<int> rows)
    {
        selectionModel()->clearSelection();
        blocked = true;
        for (int r : rows)
            selectionModel()->select(model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        blocked = false;
    }
};

// Programs made for the stores of the later windows: named after their store and row.
inline QByteArray storeImage(const char *store, int row)
{
    return imageNamed(QByteArray(store) + ' ' + QByteArray::number(row), char(row % 90 + 1), row % 26);
}

// The drag manager of the start-up with the bank lists wired to it, the later windows' stores
// as fakes behind their targets, and drags and drops sent as the platform sends them.
class DragFixture : public BanksFixture
{
protected:
    void SetUp() override
    {
        BanksFixture::SetUp();
        Miscellinous::makeDragManager(App::askYesNo);
        session().slot.Cur_SBn = 1;
        WinPrgSend_supportModule::TimerSpoolPeriod() = 0;
        shownMessages.emplace();
        shownMessages->onShow = [this](const QString &text) { messages << text; };
        App::setYesNoHook([this](QMessageBox &box) {
            questions << box.text();
            box.button(answerYes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
    }

    void TearDown() override
    {
        App::setYesNoHook({});
        shownMessages.reset();
        Miscellinous::DRAG_P().reset();
        WinPrgSend_supportModule::TimerSpoolPeriod() = 0;
        BanksFixture::TearDown();
    }

    drag_Class_Prg &dm() { return *Miscellinous::DRAG_P(); }

    // The SysEx messages sent so far, whole.
    QList<QByteArray> sent() const
    {
        QList<QByteArray> messages;
        const QByteArray bytes = output.bytes();
        qsizetype from = bytes.indexOf(char(0xF0));
        while (from >= 0) {
            const qsizetype end = bytes.indexOf(char(0xF7), from);
            if (end < 0)
                break;
            messages << bytes.mid(from, end - from + 1);
            from = bytes.indexOf(char(0xF0), end);
        }
        return messages;
    }

    // The point of a row in the list's viewport, the row scrolled into view first.
    static QPoint rowPoint(List_Box_Class &list, int row)
    {
        const QModelIndex index = list.model()->index(row, 0);
        list.scrollTo(index);
        return list.visualRect(index).center();
    }

    // A drag start on a list through its own drag-start handler; the item it made, or null
    // when the drag was refused.
    std::unique_ptr<QMimeData> startDrag(List_Box_Class &list, int row)
    {
        QDrag drag(&list);
        drag.setMimeData(new QMimeData);
        if (!list.DragRow || !list.DragRow(drag, row))
            return nullptr;
        lastPicture = drag.pixmap().toImage();
        auto copy = std::make_unique<QMimeData>();
        for (const QString &format : drag.mimeData()->formats())
            copy->setData(format, drag.mimeData()->data(format));
        return copy;
    }

    // The pointer moves over the list at the point, entering it first as a drag does: the
    // platform hands moves and the drop only to the widget that accepted the entering drag.
    static void dragOver(List_Box_Class &list, const QPoint &at, const QMimeData &item)
    {
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &item, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &item, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &move);
    }

    // The item is dropped on the list at the point.
    static void drop(List_Box_Class &list, const QPoint &at, const QMimeData &item)
    {
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &item, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &enter);
        QDropEvent event(QPointF(at), Qt::CopyAction | Qt::MoveAction, &item, Qt::LeftButton, {});
        QCoreApplication::sendEvent(list.viewport(), &event);
    }

    // Moves over the row and drops there.
    static void dropOnRow(List_Box_Class &list, int row, const QMimeData &item)
    {
        const QPoint at = rowPoint(list, row);
        dragOver(list, at, item);
        drop(list, at, item);
    }

    // Wires a test list as the bank manager's bank list of the current bank.
    void wireBankManagerList(TestList &list)
    {
        list.DragRow = [this, &list](QDrag &drag, int row) {
            return dm().drag_row_PRG(list, drag, drag_Class_Prg::TagBankManager, int(session().slot.Cur_SBn), row);
        };
        list.DragOver = [this, &list](int x, int y, const QMimeData &, Qt::DropAction) {
            dm().Source_B(session().slot.Cur_SBn, list.RowAt(QPoint(x, y)), &list);
            return false;
        };
        list.DropObject = [this, &list](const QMimeData &item, Qt::DropAction) {
            dm().drop_toBanks(list, item, int(session().slot.Cur_SBn), drag_Class_Prg::TagBankManager);
        };
    }

    // The later windows' stores, each empty until a test sets it.
    FakeDragTargets targets;
    // The bank lists' drags reach the drag manager as in the program.
    AppBankListHooks bankListHooks;
    QStringList questions;
    QStringList messages;
    // What the code tells the user goes to messages from SetUp to TearDown.
    std::optional<FakeUserMessage> shownMessages;
    bool answerYes = true;
    QImage lastPicture;
};
