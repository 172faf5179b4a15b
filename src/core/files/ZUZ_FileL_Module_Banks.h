#pragma once

#include <QByteArray>
#include <QString>

// The bank data files "ver2_user.dat" (store banks 0-3, U1-U4) and "ver2_factory.dat" (store
// banks 4-7, F1-F4) in the application folder, and the "VER 2 All Banks Data" files. All of
// them hold one all-banks frame.
namespace ZUZ_FileL_Module {

// A bank data file that was damaged and could not be moved aside is never written over this run.
struct BankFilesHeld
{
    bool userFileHeld = false;
    bool factoryFileHeld = false;
};

// Loads both bank data files at start: the factory banks first, then the user banks. A file
// that is missing or holds no complete frame gives way to the factory-data resource. A file
// that is there but unreadable or damaged is first kept as "<name>.bak", and the user is told
// once (one message for both files). When it cannot be kept, it is left where it is and the
// banks are not saved over it at quit.
void PreLoad_Banks();

// Fills store banks 4-7 from the text of the factory data file (may be empty), else from the
// resource, else leaves the initial program in every slot. True when the text's frame was used.
bool PreLoad_Factory(const QByteArray &text);
// Fills store banks 0-3 from the text of the user data file (longer than 1000 bytes), else
// from the resource. True when the text's frame was used.
bool PreLoad_App(const QByteArray &text);

// Replaces the 128 programs of a store bank (0-7) with the images of a raw bank, then has the
// lists of that bank redrawn. A raw bank other than 262,144 bytes changes nothing.
void Load_Synth_Bank_Data(int bank, const QByteArray &rawBank);

// The payloads of store banks 0-3 and 4-7: every program image, bank by bank.
QByteArray FormatUser();
QByteArray FormatFactory();
// The all-banks frames of the user banks and of the factory banks.
QByteArray Save_Synth_All_Banks();
QByteArray Save_Synth_Factory_Banks();

// Write the user-bank frame / factory-bank frame to a path. False when the store is not
// complete (nothing is written then) or the write failed; the old file is left as it was.
[[nodiscard]] bool Save_Synth(const QString &path);
[[nodiscard]] bool Save_Factory(const QString &path);

// The savers at quit: write "ver2_user.dat" and "ver2_factory.dat" in the application folder,
// every time. A failed write is reported to the user, and the quit goes on.
[[nodiscard]] bool PreSave_App();
[[nodiscard]] bool PreSave_Factory();

// An all-banks file chosen by the user: when it holds a complete frame, its four banks go to
// the Bank Loader (the store itself is not changed) and the result is true; otherwise nothing
// happens and the result is false.
bool Load_Synth_All(const QByteArray &text);

} // namespace ZUZ_FileL_Module
