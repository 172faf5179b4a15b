#pragma once

#include "app/AppEditBufferTargets.h"
#include "controls/YesNoBox.h"
#include "core/app/DragTargets.h"
#include "core/midi/ZUZ_MIDI_Module_Requesters.h"
#include "core/files/DamagedFiles.h"
#include "core/files/PhantomBankFile.h"
#include "core/files/ScriptedDialogs.h"
#include "core/model/Ver_2_Module.h"
#include "phantom/FileH.h"
#include "phantom/PhantomClass.h"
#include "support/FakeDragTargets.h"
#include "support/FakeEditBufferTargets.h"
#include "support/MessageCapture.h"
#include "support/ProgramImages.h"
#include "support/TempFolders.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

// A bank of 128 programs, program p named "<tag> <p>" and filled with the byte fill + p.
inline QByteArray bankOf(const QByteArray &tag, int fill = 1)
{
    QByteArray bank;
    for (int p = 0; p < PhantomClass::Programs; ++p)
        bank.append(imageNamed(tag + ' ' + QByteArray::number(p), char((fill + p) & 0x7F)));
    return bank;
}

inline QByteArray initialBank()
{
    V2_program initial;
    initial.INITIALIZE();
    return initial.image().repeated(PhantomClass::Programs);
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fresh folders, the user's messages recorded, the file dialogs scripted, the questions
// answered with `answer`, and a store made over the (empty) preferences folder.
class PhantomFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!Ver_2_Module::ParV[0])
            Ver_2_Module::Load_X6_Parameters();
        folders = std::make_unique<TempFolders>();
        messages = std::make_unique<MessageCapture>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // Of the served edit-buffer requests, the phantom add alone reaches its store.
        editBufferTargets.passOn = false;
        editBufferTargets.onAddToPhantom = [this](const QByteArray &name, qint64 category, bool ask) {
            return windowTargets.addToPhantom(name, category, ask);
        };
        dragTargets.phantom = [] { return FileH::phantomBanks(); };
        App::setYesNoHook([this](QMessageBox &box) {
            questions << box.text();
            box.button(answer)->click();
        });
    }
    void TearDown() override
    {
        App::setYesNoHook({});
        store.reset();
        dialogs.reset();
        messages.reset();
        folders.reset();
    }

    PhantomClass &makeStore()
    {
        store = std::make_unique<PhantomClass>();
        return *store;
    }
    // A store holding exactly these banks, named "BANK A", "BANK B", ...
    PhantomClass &storeOf(int banks)
    {
        makeStore();
        store->uCount = -1;
        for (int b = 0; b < banks; ++b)
            store->add_Bank(bankOf("B" + QByteArray::number(b), b * 3), "BANK " + QByteArray(1, char('A' + b)));
        return *store;
    }
    QString dataFile() const { return PhantomClass::Path_PhantomData(); }
    QString tempFile(const QString &name) const { return folders->dataPath() + QLatin1Char('/') + name; }

    std::unique_ptr<TempFolders> folders;
    std::unique_ptr<MessageCapture> messages;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // The program drags reach the store as the start-up's targets reach it.
    FakeDragTargets dragTargets;
    // The start-up's edit-buffer targets, reached through editBufferTargets.
    AppEditBufferTargets windowTargets;
    FakeEditBufferTargets editBufferTargets;
    // The store of the run, as every window reaches it.
    std::unique_ptr<PhantomClass> &store = FileH::PhC();
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QStringList questions;
};

// A bank list and a program list (several rows selectable), as the windows own them.
struct BoundLists
{
    BoundLists()
    {
        bank = new QTableWidget(0, 2, &owner);
        prog = new QTableWidget(0, 4, &owner);
        for (QTableWidget *list : {bank, prog})
            list->setSelectionBehavior(QAbstractItemView::SelectRows);
        bank->setSelectionMode(QAbstractItemView::SingleSelection);
        prog->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    QWidget owner;
    QTableWidget *bank = nullptr;
    QTableWidget *prog = nullptr;
};
