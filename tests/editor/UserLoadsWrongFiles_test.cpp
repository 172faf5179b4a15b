// Every load the user starts from a menu or a button, given an empty file and a file of another
// kind: one message that names the file and the kind it is not, and nothing loaded, sent or
// changed.
#include "EditXFixture.h"

#include "core/app/Gate_Module.h"
#include "support/FakeFileServices.h"
#include "core/files/ScriptedDialogs.h"
#include "core/files/TemplateKinds.h"
#include "core/files/WrongFile.h"
#include "tools/TemplateGrid.h"
#include "tools/TemplateWindow.h"
#include "z08/Z8_File_Module.h"
#include "z08/Z8_Module.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

constexpr int FilterTemplates = 66;

class UserLoadsWrongFiles : public EditXFixture
{
protected:
    void SetUp() override
    {
        EditXFixture::SetUp();
        savedBanks = Declaration_Module::V2_PROG();
        Gate_Module::InitializeGate();
        for (auto &bank : Declaration_Module::V2_PROG())
            for (V2_program &program : bank)
                program.INITIALIZE();
        services.onLoadBanksToBanks = [this](const QByteArray &, const QString &, int) { ++loaderCalls; };
        services.onLoadSysexToBanks = [this](const auto &, const QString &, int) { ++loaderCalls; };
        TemplateWindow::install();
        // A template list with two templates in it, which a load could replace.
        TemplateGrid *templates = TemplateWindow::instance(FilterTemplates)->tpGrid();
        templates->Seq_Temp_Add(QByteArray(TemplateKinds::TemplateSize, '\x11'));
        templates->Seq_Temp_Add(QByteArray(TemplateKinds::TemplateSize, '\x22'));
        Z8_Module::Z8_PreLoad_Factory_A();
        Z8_Module::Cur_Z8_Prog() = 0;
        openWindow();
    }

    void TearDown() override
    {
        delete TemplateWindow::existing(FilterTemplates);
        Z8_Module::Cur_Z8_Prog() = 0;
        // The banks as the tests after this one expect to find them.
        Declaration_Module::V2_PROG() = savedBanks;
        EditXFixture::TearDown();
    }

    // Everything a load could change: the banks, the edit buffer, the template list, the '08
    // bank, the loaders called and what went to the instrument.
    std::remove_reference_t<decltype(Declaration_Module::V2_PROG())> savedBanks;

    QList<QByteArray> state() const
    {
        QList<QByteArray> all;
        for (const auto &bank : Declaration_Module::V2_PROG())
            for (const V2_program &program : bank)
                all << program.image();
        all << Declaration_Module::EVL_EDIT().image();
        all << TemplateWindow::existing(FilterTemplates)->tpGrid()->Save_Templates();
        for (const auto &program : Z8_Module::Z8_PROG())
            all << (program ? program->GetData() : QByteArray());
        all << QByteArray::number(loaderCalls) << output.bytes();
        return all;
    }

    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return path;
    }

    ScriptedDialogs dialogs;
    FakeFileServices services;
    QTemporaryDir dir;
    int loaderCalls = 0;
};

struct Load
{
    const char *name;
    const char *kind;           // the file type named in the message
    const char *wrongFileText;  // the message for a file of another kind, when the load has its own
    std::function<void(EditX *)> run;
};

const std::vector<Load> &loads()
{
    static const std::vector<Load> table = {
        {"Load All VER 2 Data", "VER 2 All Banks Data", nullptr,
         [](EditX *w) { w->runMenuCommand(QStringLiteral("FileLoadAllVr2Data")); }},
        {"Load Sysex File", "Raw Sysex Data", "No VER 2 Programs Data found in this file!",
         [](EditX *w) { w->runMenuCommand(QStringLiteral("FileLoadSysexFile")); }},
        {"Load Single Program", "VER 2 Program", nullptr,
         [](EditX *w) { w->runMenuCommand(QStringLiteral("ProgramLoadSingleProgram")); }},
        {"Load Program Bank To U3", "VER 2 Program Bank", nullptr,
         [](EditX *w) { w->runMenuCommand(QStringLiteral("LoadProgramBankToProgramBank"), 2); }},
        {"template LOAD FROM...", "VER 2 Filter Templates", nullptr,
         [](EditX *) { TemplateWindow::instance(FilterTemplates)->ButLoad_PopMenu(0); }},
        {"Load Zarezev '08 Bank Data", "Zarezev Program Bank", nullptr, [](EditX *) { Z8_File_Module::Z8_Load_Bank(); }},
        {"Load Single Zarezev '08 Program", "Zarezev Program", nullptr,
         [](EditX *) { Z8_File_Module::Z8_Load_Single(); }},
    };
    return table;
}

} // namespace

TEST_F(UserLoadsWrongFiles, EachLoadNamesAnEmptyOrForeignFileAndChangesNothing)
{
    // Text of a length every single-program loader takes, with no SysEx in it.
    QByteArray text;
    while (text.size() < 2344)
        text += "This is a letter, not a file of programs.\n";
    text.truncate(2344);
    const struct
    {
        const char *what;
        QByteArray bytes;
    } files[] = {{"empty", QByteArray()}, {"text", text}};

    for (const Load &load : loads()) {
        for (const auto &file : files) {
            SCOPED_TRACE(std::string(load.name) + ", " + file.what);
            dialogs.answer = write(QStringLiteral("%1 file.syx").arg(QLatin1String(file.what)), file.bytes);
            const QList<QByteArray> before = state();
            messages.clear();
            output.clear();
            load.run(window);
            ASSERT_FALSE(dialogs.asked.isEmpty());
            const QString expected = file.bytes.isEmpty() || !load.wrongFileText
                                         ? WrongFile::text(dialogs.answer, QString::fromLatin1(load.kind))
                                         : QString::fromLatin1(load.wrongFileText);
            EXPECT_EQ(messages.texts(), QStringList{expected});
            EXPECT_TRUE(state() == before);
        }
    }
}
