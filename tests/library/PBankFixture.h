#pragma once

#include "banks/BanksFixture.h"
#include "support/DragInto.h"
#include "support/FakeEditBufferTargets.h"
#include "support/TempFolders.h"

#include "controls/MesQ.h"
#include "controls/Miscellinous.h"
#include "app/AppDragTargets.h"
#include "app/AppEditBufferTargets.h"
#include "app/AppHookProbe.h"
#include "controls/YesNoBox.h"
#include "core/app/CommandDispatch.h"
#include "core/app/DragTargets.h"
#include "support/FakeUserMessage.h"
#include "controls/drag_Class_Prg.h"
#include "library/ListBox_Prog_Class.h"
#include "core/midi/WinPrgSend_supportModule.h"
#include "library/ListBox_ProgLib_Class.h"
#include "library/P_BANK.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"

#include <QAbstractButton>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

// The bank manager of the start-up over a bank store of named programs and a library read from
// an empty data folder; questions, yes/no boxes and messages answered and recorded.
class PBankFixture : public BanksFixture
{
protected:
    void SetUp() override
    {
        BanksFixture::SetUp();
        NewLibrary_Module::makeLibrary();
        Miscellinous::makeDragManager(App::askYesNo);
        WinPrgSend_supportModule::TimerSpoolPeriod() = 0;
        // Of the served edit-buffer requests, the library add alone reaches its window.
        editBufferTargets.passOn = false;
        editBufferTargets.onAddToLibrary = [this](const QByteArray &image, qint64 category) {
            windowTargets.addToLibrary(image, category);
        };
        shownMessages.emplace();
        shownMessages->onShow = [this](const QString &text) { messages << text; };
        App::setYesNoHook([this](QMessageBox &box) {
            yesNoQuestions << box.text();
            box.button(answerYes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        ZZZZZ::setMOKBoxHook([this](MesQ &box) {
            questions << box.label()->text();
            box.cmdOK(answer)->click();
        });
    }

    void TearDown() override
    {
        P_BANK::destroy();
        ZZZZZ::setMOKBoxHook({});
        App::setYesNoHook({});
        shownMessages.reset();
        Miscellinous::DRAG_P().reset();
        WinPrgSend_supportModule::TimerSpoolPeriod() = 0;
        BanksFixture::TearDown();
    }

    P_BANK &w() { return *P_BANK::instance(); }
    Library_Class &lib() { return *NewLibrary_Module::PLIB(); }
    drag_Class_Prg &dm() { return *Miscellinous::DRAG_P(); }

    // Records named "<prefix> <k>" with fill byte k + 1, added to the category.
    QList<QByteArray> addRecords(qint64 category, const QByteArray &prefix, int count)
    {
        QList<QByteArray> added;
        for (int k = 0; k < count; ++k) {
            QByteArray image = imageNamed(prefix + ' ' + QByteArray::number(k), char(k + 1), int(category));
            lib().AddItem(image, category);
            added << image;
        }
        return added;
    }

    QList<QByteArray> names(qint64 category)
    {
        QList<QByteArray> out;
        for (qint64 k = 0; k < lib().getCatSize(category); ++k)
            out << lib().get_Name(category, k).trimmed();
        return out;
    }

    // Selects the rows of a list (a selection made from code: nothing is auditioned).
    template <typename List>
    static void selectRows(List &list, std::initializer_list<int> rows)
    {
        Declarations::ApplyingScope applying;
        list.selectionModel()->clearSelection();
        for (int r : rows)
            list.selectionModel()->select(list.model()->index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // A drag start through the list's drag-start answer; the item made, or null when refused.
    template <typename Start>
    std::unique_ptr<QMimeData> startDrag(QWidget &source, Start start)
    {
        QDrag drag(&source);
        drag.setMimeData(new QMimeData);
        if (!start(drag))
            return nullptr;
        auto copy = std::make_unique<QMimeData>();
        for (const QString &format : drag.mimeData()->formats())
            copy->setData(format, drag.mimeData()->data(format));
        return copy;
    }

    // The point of a row in a list's viewport, scrolled into view.
    static QPoint rowPoint(QAbstractItemView &list, int row)
    {
        const QModelIndex index = list.model()->index(row, 0);
        list.scrollTo(index);
        return list.visualRect(index).center();
    }

    // The item dragged over the widget's point and dropped there, as the platform sends it.
    static void dropAt(QWidget &target, const QPoint &at, const QMimeData &item) { DragInto::at(target, at, item); }

    // The SysEx messages recorded so far, whole.
    QList<QByteArray> sentSysex() const
    {
        QList<QByteArray> out;
        const QByteArray bytes = output.bytes();
        qsizetype from = bytes.indexOf(char(0xF0));
        while (from >= 0) {
            const qsizetype end = bytes.indexOf(char(0xF7), from);
            if (end < 0)
                break;
            out << bytes.mid(from, end - from + 1);
            from = bytes.indexOf(char(0xF0), end);
        }
        return out;
    }

    TempFolders folders;
    // The start-up's drag targets: the library and the bank manager's library side.
    AppDragTargets dragTargets;
    // The start-up's edit-buffer targets, reached through editBufferTargets.
    AppEditBufferTargets windowTargets;
    FakeEditBufferTargets editBufferTargets;
    // The menu asks the hook list which of its hooks are installed.
    AppHookProbe hookProbe;
    QStringList questions;
    QStringList yesNoQuestions;
    QStringList messages;
    // What the code tells the user goes to messages from SetUp to TearDown.
    std::optional<FakeUserMessage> shownMessages;
    int answer = 1;
    bool answerYes = true;
};
