#pragma once

#include "PhantomFixture.h"
#include "core/app/Session.h"
#include "app/AppCategoryNames.h"

#include "controls/PopupMenus.h"
#include "core/app/Declaration_Module.h"
#include "controls/List_BoxClass.h"
#include "controls/MenuTreePopup.h"
#include "core/files/Library_Class.h"
#include "library/NewLibrary_Module.h"
#include "core/midi/MidiOutput.h"
#include "core/midi/Program_Module.h"
#include "core/midi/RecordingMidiOutput.h"
#include "core/model/newUpdateModule.h"
#include "phantom/PhantomBankListClass.h"
#include "phantom/PhantomListRows.h"
#include "phantom/WritePhantomContainer.h"
#include "phantom/WriteProgContainer.h"
#include "phantom/writesnd.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

// The Write Program dialog over a store of two phantom banks, the category names of a program
// library, the edit buffer named "Edit Buffer Voice" in category 5 and the instrument's current
// program U3 slot 11 (bank 2, program 10). The dialog's openers are installed as the start-up
// installs them.
class WriteDialogFixture : public PhantomFixture
{
protected:
    void SetUp() override
    {
        PhantomFixture::SetUp();
        NewLibrary_Module::PLIB() = std::make_unique<Library_Class>();
        V2_program::setCategoryNameProvider([](qint64 c) {
            return c >= 0 && c <= 25 ? NewLibrary_Module::PLIB()->Cat_Label[size_t(c)] : QString();
        });
        newUpdateModule::UNDO_PARAM() = UndoClass();
        newUpdateModule::UNDO_PARAM().Constructor();
        MIDI_Module::setOutput(&output);
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 128; ++p)
                Declaration_Module::V2_PROG()[size_t(b)][size_t(p)].SetData(
                    imageNamed("Slot " + QByteArray::number(b) + '/' + QByteArray::number(p), 0x11, 1));
        Declaration_Module::EVL_EDIT().SetData(imageNamed("  Edit Buffer Voice", 0x22, 5));
        keptCurrent = {session().slot.Cur_SBn, session().slot.Cur_SPr};
        session().slot.Cur_SBn = 2;
        session().slot.Cur_SPr = 10;
        storeOf(2);
        store->ACTIVE = true;
        store->WRITE_TYPE = false;
        store->phan_BANK = store->phan_PROG = -1;
        // The served write request reaches the dialog too.
        editBufferTargets.onShowWriteDialog = [this] { windowTargets.showWriteDialog(); };
    }

    void TearDown() override
    {
        delete writesnd::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MenuTreePopup::setChooser({});
        session().slot.Cur_SBn = keptCurrent.first;
        session().slot.Cur_SPr = keptCurrent.second;
        for (auto &bank : Declaration_Module::V2_PROG())
            for (auto &slot : bank)
                slot = V2_program();
        Declaration_Module::EVL_EDIT().INITIALIZE();
        MIDI_Module::setOutput(nullptr);
        V2_program::setCategoryNameProvider(nullptr);
        NewLibrary_Module::PLIB().reset();
        PhantomFixture::TearDown();
    }

    // Opens the dialog as the served write request does and waits until it is active.
    writesnd &openDialog()
    {
        ZUZ_MIDI_Module::EditBufferTargets::installed()->showWriteDialog();
        writesnd *dialog = writesnd::existing();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return *dialog;
    }

    // The next category pop-up chooses this category (-1: closes without a choice); during
    // the choice, `whileOpen` runs.
    void chooseCategory(int category, std::function<void()> whileOpen = {})
    {
        MenuTreePopup::setChooser([category, whileOpen](QMenu &menu) -> QAction * {
            if (whileOpen)
                whileOpen();
            QList<QAction *> entries;
            for (QAction *a : menu.actions())
                if (!a->isSeparator())
                    entries << a;
            return category < 0 ? nullptr : entries.value(category);
        });
    }

    // Waits until the dialog has gone (closed and deleted).
    static bool gone(const QPointer<writesnd> &dialog)
    {
        return QTest::qWaitFor([&dialog] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return dialog.isNull();
        }, 2000);
    }

    static QString cell(QTableWidget &list, int row, int column)
    {
        const QTableWidgetItem *item = list.item(row, column);
        return item ? item->text() : QString();
    }

    RecordingMidiOutput output;
    AppCategoryNames categoryNames; // the category menu shows the library's names
    std::pair<int, int> keptCurrent;
};
