#include "core/files/ZUZ_FileL_Module_Banks.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/files/DamagedFiles.h"
#include "core/files/FactoryData.h"
#include "core/files/FileServices.h"
#include "core/files/Folders.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZZZZZ_Files.h"
#include "core/model/ProgramLayout.h"

#include <QDir>
#include <QStringList>

namespace ZUZ_FileL_Module {

namespace {

QString dataFilePath(const QString &name)
{
    const QString folder = app_App_Path();
    return folder.isEmpty() ? QString() : folder + name;
}

void initializeBanks(int firstBank)
{
    for (int b = firstBank; b < firstBank + 4; ++b) {
        for (int p = 0; p < ProgramLayout::ProgramsPerBank; ++p)
            Declaration_Module::V2_PROG()[b][p].INITIALIZE();
    }
}

void loadBank(int bank, QByteArrayView rawBank)
{
    // SetData keeps its own copy: the slot's bytes are handed over without a copy of their own.
    for (int p = 0; p < ProgramLayout::ProgramsPerBank; ++p) {
        const QByteArrayView slot = rawBank.sliced(p * ProgramLayout::ImageSize, ProgramLayout::ImageSize);
        Declaration_Module::V2_PROG()[bank][p].SetData(QByteArray::fromRawData(slot.data(), slot.size()));
    }
    FileServices::updateProgramBanks(bank);
}

// Loads four banks from the text's all-banks frame; false when it holds no complete frame.
bool loadFourBanks(int firstBank, const QByteArray &text)
{
    const qsizetype at = AllBanksPayloadOffset(text);
    if (at < 0)
        return false;
    for (int k = 0; k < 4; ++k)
        loadBank(firstBank + k, QByteArrayView(text).sliced(at + k * BankBytes, BankBytes));
    return true;
}

QByteArray formatBanks(int firstBank)
{
    QByteArray payload;
    payload.reserve(AllBanksBytes);
    for (int b = firstBank; b < firstBank + 4; ++b) {
        for (int p = 0; p < ProgramLayout::ProgramsPerBank; ++p)
            payload.append(Declaration_Module::V2_PROG()[b][p].getData());
    }
    return payload;
}

// Writes a bank frame only when every slot held a whole image: a store that was never
// loaded must not replace a good data file.
bool writeFrame(const QString &path, const QByteArray &payload)
{
    if (payload.size() != AllBanksBytes)
        return false;
    return ZZZZZ::Save_Settings(path, AllBanksFrame(payload));
}

// Reads one data file and loads its banks; returns the message for the user, if any.
QString loadDataFile(const QString &name, const QString &banks, bool (*load)(const QByteArray &), bool &held)
{
    const QString path = dataFilePath(name);
    bool failed = false;
    // Only a file of exactly one all-banks frame is read; anything else is set aside unread.
    const QByteArray text = ZZZZZ::Open_File(path, &failed, AllBanksFrameBytes, AllBanksFrameBytes);
    if (load(text) || (!failed && text.isEmpty()))
        return QString();

    const QString backup = DamagedFiles::keepAsBackup(path);
    if (backup.isEmpty()) {
        held = true;
        return QStringLiteral("The file \"%1\" is damaged or could not be read, and it could not be kept as a "
                              "backup. The %2 were loaded from the built-in programs and will not be saved "
                              "over that file.")
            .arg(QDir::toNativeSeparators(path), banks);
    }
    return QStringLiteral("The file \"%1\" is damaged or could not be read. It has been kept as \"%2\", and the "
                          "%3 were loaded from the built-in programs.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(backup), banks);
}

bool saveDataFile(const QString &name, bool held, const QString &banks, const QByteArray &payload)
{
    // Held files were reported at start.
    if (held)
        return false;
    const QString path = dataFilePath(name);
    // A store that was never loaded (a quit during start-up) has nothing to save.
    if (payload.size() != AllBanksBytes) {
        UserMessage::show(QStringLiteral("The %1 were not loaded, so \"%2\" was left as it was.")
                              .arg(banks, QDir::toNativeSeparators(path)));
        return false;
    }
    if (writeFrame(path, payload))
        return true;
    UserMessage::show(QStringLiteral("The %1 could not be saved to \"%2\". The file was left as it was.")
                          .arg(banks, QDir::toNativeSeparators(path)));
    return false;
}

} // namespace

void PreLoad_Banks()
{
    session().bankFiles.userFileHeld = false;
    session().bankFiles.factoryFileHeld = false;
    QStringList messages;
    messages << loadDataFile(Declaration_Module::Data_Factory_File_Name(), QStringLiteral("factory banks"),
                             &PreLoad_Factory, session().bankFiles.factoryFileHeld);
    messages << loadDataFile(Declaration_Module::Data_User_File_Name(), QStringLiteral("user banks"), &PreLoad_App,
                             session().bankFiles.userFileHeld);
    messages.removeAll(QString());
    if (!messages.isEmpty())
        UserMessage::show(messages.join(QStringLiteral("\n\n")));
}

// A complete frame fills every slot of the four banks, so the initial programs are put in only
// when the text is not one.
bool PreLoad_Factory(const QByteArray &text)
{
    if (loadFourBanks(4, text))
        return true;
    initializeBanks(4);
    loadFourBanks(4, FactoryData::resourceText());
    return false;
}

bool PreLoad_App(const QByteArray &text)
{
    if (text.size() > 1000 && loadFourBanks(0, text))
        return true;
    // The resource holds a complete frame; should it not, the initial programs stay.
    initializeBanks(0);
    loadFourBanks(0, FactoryData::resourceText());
    return false;
}

void Load_Synth_Bank_Data(int bank, const QByteArray &rawBank)
{
    if (bank < 0 || bank >= ProgramLayout::Banks || rawBank.size() != BankBytes)
        return;
    loadBank(bank, rawBank);
}

QByteArray FormatUser() { return formatBanks(0); }
QByteArray FormatFactory() { return formatBanks(4); }
QByteArray Save_Synth_All_Banks() { return AllBanksFrame(FormatUser()); }
QByteArray Save_Synth_Factory_Banks() { return AllBanksFrame(FormatFactory()); }

bool Save_Synth(const QString &path)
{
    return writeFrame(path, FormatUser());
}

bool Save_Factory(const QString &path)
{
    return writeFrame(path, FormatFactory());
}

bool PreSave_App()
{
    return saveDataFile(Declaration_Module::Data_User_File_Name(), session().bankFiles.userFileHeld, QStringLiteral("user banks"),
                        FormatUser());
}

bool PreSave_Factory()
{
    return saveDataFile(Declaration_Module::Data_Factory_File_Name(), session().bankFiles.factoryFileHeld,
                        QStringLiteral("factory banks"), FormatFactory());
}

bool Load_Synth_All(const QByteArray &text)
{
    const QByteArray payload = AllBanksPayload(text);
    if (payload.isEmpty())
        return false;
    FileServices::loadBanksToBanks(payload, session().lastFile.FILEMANFileName, -1);
    return true;
}

} // namespace ZUZ_FileL_Module
