// The Bank Loader offscreen: what each road lists, the choice of source and destination, the
// program list's context menu, the questions before a send, the menu, keys and layout.
#include "PstLoaderFixture.h"
#include "core/app/Session.h"

#include "controls/MenuBarApp.h"
#include "core/app/Key_Piano_Module.h"
#include "core/app/Key_Play_Module.h"
#include "controls/PROG_Lib_Module.h"
#include "banks/MenuPst.h"
#include "controls/List_BoxClass.h"
#include "core/files/File_Manager.h"
#include "core/files/Files_Module.h"
#include "core/files/ScriptedDialogs.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "library/NewLibrary_Module.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Transmit_Support::S5_Bank;

QString cell(QTableWidget *list, int row, int column)
{
    QTableWidgetItem *item = list->item(row, column);
    return item ? item->text() : QString();
}

// The fixture's chooser records every entry of a menu, with separators as "-", and returns the
// entry whose text equals `choose`. When no entry matches, the menu closes without a choice.
class PstLoaderWindow : public PstLoaderFixture
{
protected:
    void SetUp() override
    {
        PstLoaderFixture::SetUp();
        MenuTreePopup::setChooser([this](QMenu &menu) -> QAction * {
            menuTexts.clear();
            for (QAction *a : menu.actions())
                menuTexts << (a->isSeparator() ? QStringLiteral("-") : a->text());
            for (QAction *a : menu.actions())
                if (!a->isSeparator() && a->text() == choose)
                    return a;
            return nullptr;
        });
    }

    // A file in the test's folder holding the bytes; its path.
    QString file(const QByteArray &bytes)
    {
        // Each call numbers a new name (f1.syx, f2.syx, …), so earlier files stay in place; the
        // folder goes away with the fixture.
        const QString path = dir.filePath(QStringLiteral("f%1.syx").arg(++files));
        QFile f(path);
        // EXPECT rather than ASSERT, so the path is still returned and the test goes on to report
        // what the load made of it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // A secondary click on a row of the program list.
    static void rightClickRow(PstLoader &w, int row)
    {
        List_BoxClass *list = w.LDbank();
        // Clicks the centre of column 1, the program name, of that row.
        const QRect r = list->visualRect(list->model()->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, r.center());
    }

    static void selectRows(PstLoader &w, std::initializer_list<int> rows)
    {
        List_BoxClass *list = w.LDbank();
        // The old selection is dropped, then each listed row is selected whole.
        list->clearSelection();
        for (int r : rows)
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QTemporaryDir dir;
    int files = 0;
    QStringList menuTexts;
    QString choose;
};

TEST_F(PstLoaderWindow, SysexDumpsListTheBanksTheyNameWithTheirCountsAndEmptySlots)
{
    session().lastFile.FILEMANFileName = QStringLiteral("/data/dumps.syx");
    QByteArray text = programDump(loadedImage(5, 3), 5, 3);
    text += programDump(loadedImage(5, 10), 5, 10);
    text += programDump(loadedImage(9, 9), 5, 3); // the same slot again: counted twice, the later image kept
    text += programDump(loadedImage(0, 0), 0, 0);
    V2_program edit;
    edit.SetData(loadedImage(1, 1));
    text += ZZZZZ::Format_V2_program_Edit(edit); // an edit-buffer dump is skipped
    ZUZ_FileL_Module::LoadSysexFileToBanks(text);

    PstLoader &w = loader();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.StatC()->text(), QStringLiteral("/data/dumps.syx"));
    // Banks 0 and 5 get source buttons; the edit-buffer dump adds no bank.
    EXPECT_EQ(visibleSources(w), (QList<int>{0, 5}));
    EXPECT_EQ(w.NoP(0)->text(), QStringLiteral("1"));
    // Bank 5 shows 3 because the repeated slot is counted twice, although only slots 3 and 10 hold
    // programs.
    EXPECT_EQ(w.NoP(5)->text(), QStringLiteral("3"));
    EXPECT_FALSE(w.NoP(1)->isVisibleTo(&w));
    EXPECT_TRUE(w.PushAll()->isVisibleTo(&w));
    EXPECT_TRUE(w.ContList()->isVisibleTo(&w));
    EXPECT_FALSE(w.LDbank()->isVisibleTo(&w));
    // Two blank rows come first, then one row for each bank in index order: bank 0 as U-1, bank 5
    // as F-2.
    ASSERT_EQ(w.ContList()->rowCount(), 4);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(cell(w.ContList(), 0, c), QString());
        EXPECT_EQ(cell(w.ContList(), 1, c), QString());
    }
    EXPECT_EQ(cell(w.ContList(), 2, 1), QStringLiteral("Bank: U-1"));
    EXPECT_EQ(cell(w.ContList(), 2, 2), QStringLiteral("1  programs."));
    EXPECT_EQ(cell(w.ContList(), 3, 1), QStringLiteral("Bank: F-2"));
    EXPECT_EQ(cell(w.ContList(), 3, 2), QStringLiteral("3  programs."));
    // A SysEx load chooses neither a source nor a destination.
    EXPECT_EQ(w.source_Bank, -1);
    EXPECT_EQ(w.destin_Bank, -1);

    // Choosing a source swaps the contents list for the 128-row program list.
    w.PushL(5)->click();
    EXPECT_EQ(w.source_Bank, 5);
    EXPECT_TRUE(w.PushL(5)->isChecked());
    EXPECT_FALSE(w.ContList()->isVisibleTo(&w));
    ASSERT_TRUE(w.LDbank()->isVisibleTo(&w));
    ASSERT_EQ(w.LDbank()->rowCount(), 128);
    // Rows count from 0 and labels from 1, so row 3 is "P 4". Its name is the later image's, L9
    // P9, padded to 20 characters.
    EXPECT_EQ(cell(w.LDbank(), 3, 0), QStringLiteral("F 2 P 4"));
    EXPECT_EQ(cell(w.LDbank(), 3, 1), QStringLiteral("L9 P9               ")); // 20 characters, not trimmed
    // loadedImage(9, 9) has category (9 + 9) % 26 = 18.
    EXPECT_EQ(cell(w.LDbank(), 3, 2), NewLibrary_Module::Default_Category(18));
    EXPECT_EQ(cell(w.LDbank(), 10, 0), QStringLiteral("F 2 P 11"));
    // An empty slot shows "          empty" in the category column and nothing in the other two;
    // 128 rows minus the 2 filled ones gives 126.
    int empty = 0;
    for (int r = 0; r < 128; ++r) {
        if (r == 3 || r == 10)
            continue;
        empty += cell(w.LDbank(), r, 2) == QStringLiteral("          empty") && cell(w.LDbank(), r, 0).isEmpty()
            && cell(w.LDbank(), r, 1).isEmpty();
    }
    EXPECT_EQ(empty, 126);

    // A second load clears the first: bank 5 is gone from the window and from the staging banks.
    session().lastFile.FILEMANFileName = QStringLiteral("/data/all.ver_2");
    ZUZ_FileL_Module::Load_Synth_All(ZUZ_FileL_Module::AllBanksFrame(loadedBanks(4)));
    // The open window is reused, not replaced.
    EXPECT_EQ(PstLoader::existing(), &w);
    EXPECT_EQ(w.StatC()->text(), QStringLiteral("/data/all.ver_2"));
    EXPECT_EQ(visibleSources(w), (QList<int>{0, 1, 2, 3}));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(w.NoP(k)->text(), QStringLiteral("128"));
    // The second load cleared staging bank 5 along with its programs.
    EXPECT_FALSE(S5_Bank()[5]->Bank_OK);
    EXPECT_FALSE(S5_Bank()[5]->PRG[3].OK());
    EXPECT_EQ(S5_Bank()[2]->PRG[7].image(), loadedImage(2, 7));
    EXPECT_EQ(w.source_Bank, -1);
    EXPECT_FALSE(w.LDbank()->isVisibleTo(&w));
    // Two blank rows plus one row for each of the four banks.
    EXPECT_EQ(w.ContList()->rowCount(), 6);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(PstLoaderWindow, ProgramBankFilesGoThroughTheirChecks)
{
    // A earlier load that a refused one must not leave behind.
    ZUZ_FileL_Module::Load_Synth_All(ZUZ_FileL_Module::AllBanksFrame(loadedBanks(4)));
    struct Case
    {
        const char *what;
        int dumps;      // program dumps in the file
        bool shortLast; // the 128th message is no program dump
        const char *message;
        int listed; // programs of source 0; -1: the loader lists nothing
    };
    const Case cases[] = {
        {"127 images", 128, true, "No VER2 Programs Data found in this file!", -1},
        {"128 messages", 128, false, nullptr, 128},
        {"256 messages use the first 128", 256, false, nullptr, 128},
    };
    ScriptedDialogs dialogs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        QByteArray text;
        for (int i = 0; i < c.dumps; ++i) {
            if (c.shortLast && i == c.dumps - 1)
                text += QByteArray::fromHex("F0012F06F7");
            else
                // Every dump names U2 and program 0: the bank is the file's, the order the file's.
                text += programDump(loadedImage(i / 128 + 3, i % 128), 1, 0);
        }
        dialogs.answer = file(text);
        // The argument becomes the destination, and the bank the dumps name (U2, index 1) becomes
        // the source.
        EXPECT_TRUE(File_Manager::Load_Single_Bank_As(2));
        PstLoader &w = loader();
        EXPECT_EQ(w.StatC()->text(), dialogs.answer);
        // A refused file shows its message, lists nothing and leaves every staging bank cleared.
        if (c.listed < 0) {
            EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
            EXPECT_TRUE(visibleSources(w).isEmpty());
            EXPECT_EQ(w.ContList()->rowCount(), 0);
            for (int k = 0; k < 8; ++k)
                EXPECT_FALSE(S5_Bank()[size_t(k)]->Bank_OK) << k;
            continue;
        }
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(visibleSources(w), QList<int>{1});
        EXPECT_EQ(w.PushL(1)->text(), QStringLiteral("Bank U: 2"));
        EXPECT_EQ(w.NoP(1)->text(), QStringLiteral("128"));
        EXPECT_EQ(w.source_Bank, 1);
        EXPECT_EQ(w.destin_Bank, 2);
        EXPECT_TRUE(w.PushA(2)->isChecked());
        EXPECT_TRUE(w.PushSend()->isVisibleTo(&w));
        // SEND stands on the row of the chosen destination.
        EXPECT_EQ(w.PushSend()->y(), w.PushA(2)->y());
        EXPECT_FALSE(w.PushAll()->isVisibleTo(&w));
        EXPECT_EQ(cell(w.LDbank(), 0, 0), QStringLiteral("U 2 P 1"));
        EXPECT_EQ(cell(w.LDbank(), 127, 0), QStringLiteral("U 2 P 128"));
        // The 128th image is L3 P127 in both accepted cases, so a 256-dump file loses its second
        // 128.
        EXPECT_EQ(S5_Bank()[1]->PRG[127].image(), loadedImage(3, 127));
    }
    // One file dialog for each case.
    EXPECT_EQ(dialogs.asked.size(), 3);
    EXPECT_EQ(dialogs.asked.first().title, QStringLiteral("Load VER 2 Program Bank"));
}

TEST_F(PstLoaderWindow, TheFactoryRoadAndAllBanksDataChooseNothing)
{
    NewLibrary_Module::ProgLib_Load_Factory_Presets();
    PstLoader &w = loader();
    EXPECT_EQ(w.StatC()->text(), QStringLiteral("Factory Presets"));
    EXPECT_EQ(visibleSources(w), (QList<int>{0, 1, 2, 3}));
    // After the two blank rows, rows 2 to 5 are U-1 to U-4, so row 5 is U-4.
    EXPECT_EQ(cell(w.ContList(), 5, 1), QStringLiteral("Bank: U-4"));
    EXPECT_EQ(w.source_Bank, -1);
    EXPECT_EQ(w.destin_Bank, -1);
    // With no destination there is no SEND; the send-all button shows instead.
    EXPECT_FALSE(w.PushSend()->isVisibleTo(&w));
    EXPECT_TRUE(w.PushAll()->isVisibleTo(&w));
    for (int k = 0; k < 8; ++k)
        EXPECT_FALSE(w.PushA(k)->isChecked());

    // An all-banks frame one byte short or long is dropped without a word.
    w.StatC()->setText(QStringLiteral("kept"));
    for (int extra : {-1, 1}) {
        QByteArray payload = loadedBanks(4);
        payload.resize(payload.size() + extra, 'x');
        // The frame is built by hand from its start and end markers around a payload one byte off
        // the size of four banks.
        ZUZ_FileL_Module::Load_Synth_All(ZUZ_FileL_Module::DataStart + payload + ZUZ_FileL_Module::DataEnd);
        EXPECT_EQ(w.StatC()->text(), QStringLiteral("kept"));
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PstLoaderWindow, EveryRoadLabelsEachBankByTheBankItCameFrom)
{
    // A bank file as Save Program Bank writes it from U2, a SysEx file of bank F3 and an
    // all-banks data file. The roads follow one another in one window, as a user takes them.
    QByteArray bankU2;
    QByteArray sysexF3;
    for (int p = 0; p < 128; ++p) {
        bankU2 += programDump(loadedImage(1, p), 1, p);
        sysexF3 += programDump(loadedImage(6, p), 6, p);
    }
    const QString u2 = file(bankU2);
    const QString f3 = file(sysexF3);
    const QString allData = file(ZUZ_FileL_Module::AllBanksFrame(loadedBanks(4)));
    // Makes a callable that triggers the named item of the Bank Loader's File menu.
    const auto menu = [](const QString &item) { return [item] { MenuPst::instance().item(item)->trigger(); }; };
    ScriptedDialogs dialogs;
    struct Road
    {
        const char *what;
        QString path; // the file the dialog answers with; none for the factory presets
        std::function<void()> take;
        QList<int> banks;    // the source buttons shown
        const char *listed;  // the contents list's bank rows, joined by "|"
        int source;          // chosen on arrival, -1 none
        int destination;     // chosen on arrival, -1 none
    };
    // The roads run in this order, each one using the window the previous road left open.
    const Road roads[] = {
        {"main window: Load Program Bank To U-3", u2, [] { File_Manager::Load_Single_Bank_As(2); }, {1},
         "Bank: U-2", 1, 2},
        {"Load Factory Presets", {}, [] { NewLibrary_Module::ProgLib_Load_Factory_Presets(); }, {0, 1, 2, 3},
         "Bank: U-1|Bank: U-2|Bank: U-3|Bank: U-4", -1, -1},
        {"bank manager: Load User Bank Data into U-1", u2, [] { NewLibrary_Module::ProgLib_Load_Bank(0); }, {1},
         "Bank: U-2", 1, 0},
        {"Bank Loader: Load Program Bank", u2, menu(MenuPst::FileLoadProgramBank), {1}, "Bank: U-2", -1, -1},
        {"Bank Loader: Load Sysex File", f3, menu(MenuPst::FileLoadSysexFile), {6}, "Bank: F-3", -1, -1},
        {"Bank Loader: Load All Data", allData, menu(MenuPst::FileLoadAllData), {0, 1, 2, 3},
         "Bank: U-1|Bank: U-2|Bank: U-3|Bank: U-4", -1, -1},
        {"main window: Load Sysex File of a U-2 bank", u2,
         [] { Files_Module::F_LOAD(FileKind::RawSysex, SysexTarget::Banks); }, {1}, "Bank: U-2", -1, -1},
        {"Load Factory Presets after a chosen destination", {}, [&dialogs, &u2] {
             // The bank load first chooses destination 3; the factory load that follows must clear
             // it, so both end as -1.
             dialogs.answer = u2;
             File_Manager::Load_Single_Bank_As(3);
             NewLibrary_Module::ProgLib_Load_Factory_Presets();
         },
         {0, 1, 2, 3}, "Bank: U-1|Bank: U-2|Bank: U-3|Bank: U-4", -1, -1},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.what);
        // The factory roads keep the previous answer, which they never ask for, and expect the
        // heading "Factory Presets".
        if (!road.path.isEmpty())
            dialogs.answer = road.path;
        road.take();
        PstLoader &w = loader();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w.StatC()->text(), road.path.isEmpty() ? QStringLiteral("Factory Presets") : road.path);
        EXPECT_EQ(visibleSources(w), road.banks);
        QStringList captions;
        QStringList wanted;
        for (int k : road.banks) {
            captions << w.PushL(k)->text();
            // Indices 0 to 3 read "Bank U: k + 1" and 4 to 7 read "Bank F: k - 3"; for example, 6
            // gives "Bank F: 3".
            wanted << (k < 4 ? QStringLiteral("Bank U: %1").arg(k + 1) : QStringLiteral("Bank F: %1").arg(k - 3));
            EXPECT_EQ(w.NoP(k)->text(), QStringLiteral("128")) << k;
            // Only file roads carry loadedImage contents; factory presets hold other images.
            if (!road.path.isEmpty()) {
                EXPECT_EQ(S5_Bank()[size_t(k)]->PRG[5].image(), loadedImage(k, 5)) << k;
            }
        }
        EXPECT_EQ(captions, wanted);
        QStringList listed;
        // The contents list's blank rows have an empty column 1 and are skipped, leaving only the
        // bank rows.
        for (int row = 0; row < w.ContList()->rowCount(); ++row)
            if (!cell(w.ContList(), row, 1).isEmpty())
                listed << cell(w.ContList(), row, 1);
        EXPECT_EQ(listed.join(QLatin1Char('|')), QLatin1String(road.listed));
        EXPECT_EQ(w.source_Bank, road.source);
        EXPECT_EQ(w.destin_Bank, road.destination);
        // In each column, at most the chosen button is checked.
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(w.PushL(k)->isChecked(), k == road.source) << k;
            EXPECT_EQ(w.PushA(k)->isChecked(), k == road.destination) << k;
        }
        // SEND stands beside the destination chosen, and only then.
        EXPECT_EQ(w.PushSend()->isVisibleTo(&w), road.destination >= 0);
        EXPECT_EQ(w.PushAll()->isVisibleTo(&w), road.destination < 0);
        if (road.source >= 0) {
            ASSERT_TRUE(w.LDbank()->isVisibleTo(&w));
            EXPECT_EQ(cell(w.LDbank(), 0, 0), road.source < 4 ? QStringLiteral("U %1 P 1").arg(road.source + 1)
                                                              : QStringLiteral("F %1 P 1").arg(road.source - 3));
        } else {
            EXPECT_FALSE(w.LDbank()->isVisibleTo(&w));
        }
    }
}

TEST_F(PstLoaderWindow, SourceAndDestinationAndTheirRefusals)
{
    ZUZ_FileL_Module::Load_Synth_All(ZUZ_FileL_Module::AllBanksFrame(loadedBanks(4)));
    PstLoader &w = loader();

    // The destination first: SEND appears in its row and refuses without a source.
    w.PushA(6)->click();
    EXPECT_EQ(w.destin_Bank, 6);
    EXPECT_EQ(w.source_Bank, -1);
    EXPECT_TRUE(w.PushSend()->isVisibleTo(&w));
    // SEND takes the destination's row. The checks below show it stays at this height after the
    // destination is cleared.
    EXPECT_EQ(w.PushSend()->y(), 210);
    w.PushSend()->click();
    // The refusal arrives as a message and sends nothing.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please select source.")});

    // A source clears the destination; SEND stays where it was and refuses.
    w.PushL(1)->click();
    EXPECT_EQ(w.source_Bank, 1);
    EXPECT_EQ(w.destin_Bank, -1);
    EXPECT_FALSE(w.PushA(6)->isChecked());
    EXPECT_TRUE(w.PushSend()->isVisibleTo(&w));
    EXPECT_EQ(w.PushSend()->y(), 210);
    w.PushSend()->click();
    EXPECT_EQ(messages.last(), QStringLiteral("Please select destination."));

    // Pressing the chosen source again lists it again and clears the destination.
    w.PushA(2)->click();
    EXPECT_TRUE(w.PushA(2)->isChecked());
    EXPECT_FALSE(w.PushA(6)->isChecked());
    // The cell is changed so that pressing the source again must be seen to rebuild the list from
    // the staging bank.
    w.LDbank()->item(5, 1)->setText(QStringLiteral("changed"));
    w.PushL(1)->click();
    EXPECT_TRUE(w.PushL(1)->isChecked());
    EXPECT_EQ(w.destin_Bank, -1);
    EXPECT_FALSE(w.PushA(2)->isChecked());
    // The name column shows the 20 bytes at the image's name offset.
    EXPECT_EQ(cell(w.LDbank(), 5, 1), QString::fromLatin1(loadedImage(1, 5).mid(ProgramLayout::NameA, 20)));

    // Another source releases the first.
    w.PushL(3)->click();
    EXPECT_FALSE(w.PushL(1)->isChecked());
    EXPECT_TRUE(w.PushL(3)->isChecked());
    // Source 3 lists its programs as "U 4".
    EXPECT_EQ(cell(w.LDbank(), 0, 0), QStringLiteral("U 4 P 1"));
    EXPECT_TRUE(questions.isEmpty());
    // Choosing source and destination never asks a question or sends anything.
    EXPECT_TRUE(output.packets().isEmpty());
}

TEST_F(PstLoaderWindow, SendsAskFirstAndNoSendsNothing)
{
    session().lastFile.FILEMANFileName = QStringLiteral("/data/dumps.syx");
    QByteArray text = programDump(loadedImage(0, 1), 0, 1) + programDump(loadedImage(5, 2), 5, 2);
    ZUZ_FileL_Module::LoadSysexFileToBanks(text);
    PstLoader &w = loader();
    const QByteArray u3 = image(2, 0);
    bool transmitShown = false;
    whenShown([&](M_TRN &t) {
        transmitShown = true;
        t.close();
    });
    // Both questions are answered No.
    yes = false;
    w.PushL(5)->click();
    w.PushA(2)->click();
    w.PushSend()->click();
    w.PushAll()->click();
    // The single send names its destination (2, User Bank 3); the send-all names the banks that
    // had dumps (0 and 5).
    EXPECT_EQ(questions, (QStringList{QStringLiteral("This will replace User Bank 3. Are you sure?"),
                                      QStringLiteral("This will replace User Bank 1, Factory Bank 2. Are you sure?")}));
    EXPECT_FALSE(transmitShown);
    EXPECT_TRUE(output.packets().isEmpty());
    EXPECT_EQ(image(2, 0), u3);

    // Indices 4 and 7 are Factory Banks 1 and 4.
    EXPECT_EQ(PstLoader::replaceQuestion({4, 7}),
              QStringLiteral("This will replace Factory Bank 1, Factory Bank 4. Are you sure?"));

    // After a load that found no bank no source is visible: sending all is silently nothing.
    messages.clear();
    // A direct load of 1000 filler bytes with no destination finds no data and shows the name it
    // was given.
    w.Load_BanksToBanks(QByteArray(1000, 'x'), QStringLiteral("short"), -1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("No VER2 Programs Data found in this file!")});
    EXPECT_EQ(w.StatC()->text(), QStringLiteral("short"));
    questions.clear();
    w.PushAll()->click();
    // No question is asked at all, because no bank is listed to send.
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(PstLoaderWindow, TheProgramListsContextMenuCopiesAndAuditions)
{
    session().lastFile.FILEMANFileName = QStringLiteral("/data/dumps.syx");
    QByteArray text;
    for (int p : {0, 1, 2, 4})
        text += programDump(travelling(imageNamed(p == 0 ? "Short" : "Prog" + QByteArray::number(p), char(p + 1))), 0, p);
    ZUZ_FileL_Module::LoadSysexFileToBanks(text);
    PstLoader &w = loader();
    w.resize(PstLoader::MinWidth, w.height());
    w.PushL(0)->click();
    // The copy buffer is emptied so that the counts below start at zero.
    NewLibrary_Module::PLIB()->COPY_COUNT = 0;

    // One row: its copy item and the audition.
    selectRows(w, {0});
    // A copy entry reads "Copy  ", the row's label, two spaces and the trimmed name.
    choose = QStringLiteral("Copy  U 1 P 1  Short");
    rightClickRow(w, 0);
    // A single filled row gets its copy entry, a separator and the audition.
    EXPECT_EQ(menuTexts, (QStringList{choose, QStringLiteral("-"), QStringLiteral("Audit - send to edit buffer")}));
    ASSERT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 1);
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY[0].image(), S5_Bank()[0]->PRG[0].image());

    // A click on another row acts on the selected rows and selects nothing else.
    selectRows(w, {0, 2, 3});
    choose = QStringLiteral("Copy  Programs");
    // Row 4 is not selected; the menu still acts on rows 0, 2 and 3, and the range check shows row
    // 4 was not added to the selection.
    rightClickRow(w, 4);
    // Several rows get one copy entry for all of them and no audition.
    EXPECT_EQ(menuTexts, QStringList{choose});
    EXPECT_EQ(PROG_Lib_Module::Get_ProgramRange(*w.LDbank(), -1), (QList<int>{0, 2, 3}));
    // The empty row 3 is left out of the copy.
    ASSERT_EQ(NewLibrary_Module::PLIB()->COPY_COUNT, 2);
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY[0].image(), S5_Bank()[0]->PRG[0].image());
    EXPECT_EQ(NewLibrary_Module::PLIB()->COPY[1].image(), S5_Bank()[0]->PRG[2].image());

    // An empty row alone offers no audition.
    selectRows(w, {3});
    // With `choose` empty, the menu closes without a choice.
    choose.clear();
    rightClickRow(w, 3);
    // The copy entry of an empty row has a blank name and no audition follows it.
    EXPECT_EQ(menuTexts, QStringList{QStringLiteral("Copy  U 1 P 4  ")});

    // The audition: the edit buffer takes the program and it goes out as an edit-buffer dump.
    selectRows(w, {4});
    choose = QStringLiteral("Audit - send to edit buffer");
    output.clear();
    rightClickRow(w, 4);
    // The audition puts the program into the edit buffer and sends it as an edit-buffer dump.
    EXPECT_EQ(Declaration_Module::EVL_EDIT().image(), S5_Bank()[0]->PRG[4].image());
    EXPECT_EQ(output.bytes(), ZZZZZ::Format_V2_program_Edit(S5_Bank()[0]->PRG[4]));
    EXPECT_EQ(Declaration_Module::V2_PROG()[0][4].image(), image(0, 4)); // no bank slot changed

    // Nothing selected: no menu.
    w.LDbank()->clearSelection();
    menuTexts.clear();
    rightClickRow(w, 1);
    // With nothing selected the menu never opens, so the chooser never runs and the cleared list
    // stays empty.
    EXPECT_TRUE(menuTexts.isEmpty());
}

TEST_F(PstLoaderWindow, TheProgramListsColumnsStandBesideItsScrollBar)
{
    // A bank of 20-character names: the listing shows every column whole beside the scroll bar.
    QByteArray bank;
    for (int p = 0; p < 128; ++p)
        bank += programDump(travelling(imageNamed("MASSIVE WOBBLE DRONE", char(p % 90 + 1), 0)), 1, p);
    ScriptedDialogs dialogs;
    dialogs.answer = file(bank);
    // A destination of -1 chooses none; the source still comes from the bank the dumps name.
    ASSERT_TRUE(File_Manager::Load_Single_Bank_As(-1));
    PstLoader &w = loader();
    w.PushL(1)->click();
    // Lets the layout settle before the columns are measured.
    QCoreApplication::processEvents();
    List_BoxClass *list = w.LDbank();
    ASSERT_TRUE(list->isVisibleTo(&w));
    ASSERT_TRUE(list->verticalScrollBar()->isVisibleTo(&w));
    const QFontMetrics metrics(list->font());
    int right = 0;
    // Each column must fit its header and first cell, and the sum of all widths must fit inside
    // the viewport, which leaves room for the scroll bar.
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const int width = list->columnWidth(c);
        right += width;
        EXPECT_LE(metrics.horizontalAdvance(list->horizontalHeaderItem(c)->text()), width);
        EXPECT_LE(metrics.horizontalAdvance(cell(list, 0, c)), width) << cell(list, 0, c).toStdString();
    }
    EXPECT_LE(right, list->viewport()->width());
    EXPECT_EQ(cell(list, 0, 1), QStringLiteral("MASSIVE WOBBLE DRONE"));
}

TEST_F(PstLoaderWindow, HeaderClicksNeverSort)
{
    ZUZ_FileL_Module::Load_Synth_All(ZUZ_FileL_Module::AllBanksFrame(loadedBanks(4)));
    PstLoader &w = loader();
    // The contents list's first bank row is captured before the clicks and checked again at the
    // end.
    const QString firstBank = cell(w.ContList(), 2, 1);
    w.PushL(2)->click();
    QHeaderView *header = w.LDbank()->horizontalHeader();
    ASSERT_TRUE(header->isVisible());
    EXPECT_EQ(w.LDbank()->horizontalHeaderItem(0)->text(), QStringLiteral("No."));
    EXPECT_EQ(w.LDbank()->horizontalHeaderItem(1)->text(), QStringLiteral("Program"));
    EXPECT_EQ(w.LDbank()->horizontalHeaderItem(2)->text(), QStringLiteral("Category"));
    for (int column : {0, 1, 2}) {
        // Two clicks on each column would reverse any sorting, so both orders are tried on every
        // column.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    // The rows are still in program order: U 3 P 1 to U 3 P 128.
    for (int r = 0; r < 128; ++r)
        ASSERT_EQ(cell(w.LDbank(), r, 0), QStringLiteral("U 3 P %1").arg(r + 1));
    EXPECT_EQ(firstBank, QStringLiteral("Bank: U-1"));
}

TEST_F(PstLoaderWindow, ControlsFollowTheWindowsSize)
{
    PstLoader *w = PstLoader::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // The part of the window above the content, the menu bar.
    const int bar = w->height() - w->content()->height();
    EXPECT_EQ(w->content()->height(), PstLoader::MinHeight);
    EXPECT_EQ(w->minimumWidth(), PstLoader::MinWidth);
    EXPECT_EQ(w->minimumHeight(), PstLoader::MinHeight + bar);
    // A size below the minimum is held at the minimum.
    w->resize(100, 100); // held at the minimum
    QCoreApplication::processEvents();
    // At the minimum, the content is MinWidth by MinHeight, 710 by 348.
    EXPECT_EQ(w->content()->size(), QSize(710, 348));
    EXPECT_EQ(w->ButClose()->pos(), QPoint(620, 312));
    EXPECT_EQ(w->PushAll()->pos(), QPoint(392, 312));
    EXPECT_EQ(w->LDbank()->height(), 252);
    // Growing 50 wide and 30 high moves Close right and down (620 to 670, 312 to 342), moves the
    // send-all button only down, and makes the program list 30 taller (252 to 282).
    w->resize(710 + 50, 348 + bar + 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ButClose()->pos(), QPoint(670, 342));
    EXPECT_EQ(w->PushAll()->pos(), QPoint(392, 342));
    EXPECT_EQ(w->LDbank()->height(), 282);
    EXPECT_EQ(w->ContList()->geometry(), QRect(140, 59, 346, 245));
    EXPECT_EQ(w->PushL(7)->geometry(), QRect(11, 234, 80, 18));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Bank Loader"));
    // The empty window shows the source buttons of banks 0 to 4.
    EXPECT_EQ(visibleSources(*w), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(w->PushA(4)->text(), QStringLiteral("Bank F: 1"));
    EXPECT_EQ(w->source_Bank, -1);
    EXPECT_EQ(w->destin_Bank, -1);
    // Screenshots of the window empty, with banks loaded, and with a source and destination
    // chosen.
    EXPECT_TRUE(saveScreenshot(*w, QStringLiteral("bank_loader_empty")));
    ZUZ_FileL_Module::Load_Synth_All(ZUZ_FileL_Module::AllBanksFrame(loadedBanks(4)));
    EXPECT_TRUE(saveScreenshot(*w, QStringLiteral("bank_loader_banks")));
    w->PushL(1)->click();
    w->PushA(5)->click();
    EXPECT_TRUE(saveScreenshot(*w, QStringLiteral("bank_loader_programs")));
}

TEST_F(PstLoaderWindow, MenuAndKeys)
{
    // Restores the octave and the held notes when the test leaves, including after a failed
    // ASSERT.
    struct PlayState
    {
        qint64 octave = Key_Piano_Module::octave();
        ~PlayState()
        {
            Key_Piano_Module::octave() = octave;
            Key_Play_Module::NOTE_KEY().fill(false);
        }
    } restore;
    // A second visible window, to show that closing the loader leaves other windows open.
    QWidget other;
    other.show();
    int appQuits = 0;
    // Counts the application's Quit, which the loader's Quit must never reach.
    MenuBarApp::instance().setHandler(MenuBarApp::QuitItemName, [&] { ++appQuits; });

    PstLoader *w = PstLoader::instance();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    // The menu: File with its four items, the last Ctrl+Q.
    QList<QAction *> menus = w->menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
    QStringList items;
    for (QAction *a : menus[0]->menu()->actions()) {
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // Every menu item is enabled.
        EXPECT_TRUE(a->isSeparator() || a->isEnabled()) << a->text().toStdString();
    }
    EXPECT_EQ(items, (QStringList{QStringLiteral("Load All Zarezev VER2 Data"), QStringLiteral("Load Program Bank"),
                                  QStringLiteral("Load Sysex File"), QStringLiteral("-"), QStringLiteral("&Quit")}));
    EXPECT_EQ(MenuPst::instance().item(MenuPst::FileQuit)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

    // Each file item opens its dialog (cancelled here).
    ScriptedDialogs dialogs;
    for (const QString &name : {MenuPst::FileLoadAllData, MenuPst::FileLoadProgramBank, MenuPst::FileLoadSysexFile})
        MenuPst::instance().item(name)->trigger();
    QStringList titles;
    for (const auto &asked : dialogs.asked)
        titles << asked.title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Load VER 2 All Banks Data"), QStringLiteral("Load VER 2 Program Bank"),
                                   QStringLiteral("Load Raw Sysex Data")}));

    // Keys: Home and a digit do nothing, a note key plays, an octave key is taken.
    output.clear();
    QTest::keyClick(w, Qt::Key_Home);
    QTest::keyClick(w, Qt::Key_1);
    EXPECT_TRUE(output.packets().isEmpty());
    // A digit and a control character are reported as unused.
    EXPECT_FALSE(w->Event_KeyDown(QStringLiteral("1")));
    EXPECT_FALSE(w->Event_KeyDown(QString(QChar(1))));
    // The Z key plays a note: one packet whose first byte is a note-on status on channel 1.
    QTest::keyPress(w, Qt::Key_Z, {});
    ASSERT_EQ(output.packets().size(), 1);
    EXPECT_EQ(quint8(output.packets()[0][0]), 0x90);
    const qint64 octave = Key_Piano_Module::octave();
    // "p" is reported as used and raises the octave by 12.
    EXPECT_TRUE(w->Event_KeyDown(QStringLiteral("p")));
    EXPECT_EQ(Key_Piano_Module::octave(), octave + 12);

    // Ctrl+Q closes the loader only.
    QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
    // The loader is gone from existing() as soon as it closes, before its deferred delete runs.
    EXPECT_EQ(PstLoader::existing(), nullptr);
    EXPECT_EQ(appQuits, 0);
    EXPECT_TRUE(other.isVisible());
    // The closed window is deleted before a new one is requested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A new window, the same menu items; Escape closes it and reports the key unused.
    PstLoader *again = PstLoader::instance();
    EXPECT_NE(again, nullptr);
    // The shared menu's Quit stays enabled for the new window.
    EXPECT_TRUE(MenuPst::instance().item(MenuPst::FileQuit)->isEnabled());
    again->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(again));
    // Escape closes the window, and the application's Quit is still never called.
    QTest::keyClick(again, Qt::Key_Escape);
    EXPECT_EQ(PstLoader::existing(), nullptr);
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(appQuits, 0);
    // Removes the handler so later tests get the default Quit.
    MenuBarApp::instance().setHandler(MenuBarApp::QuitItemName, {});
}

TEST_F(PstLoaderWindow, OneWindowAtATimeAndDoneClosesIt)
{
    PstLoader *first = PstLoader::instance();
    // A second request returns the same window.
    EXPECT_EQ(PstLoader::instance(), first);
    // The Done button closes the window.
    first->ButClose()->click();
    EXPECT_EQ(PstLoader::existing(), nullptr);
    // Closed but not yet deleted: a request makes a new window.
    PstLoader *second = PstLoader::instance();
    EXPECT_NE(second, first);
    // Deleting the first window leaves the second as the open one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PstLoader::existing(), second);
    // The menu items stay enabled after the first window is deleted.
    EXPECT_TRUE(MenuPst::instance().item(MenuPst::FileLoadSysexFile)->isEnabled());
}

} // namespace
