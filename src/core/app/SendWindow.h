#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The Send window as the library and the bank lists reach it: it asks (title, question) and,
// confirmed, writes programs into bank slots one at a time at the user's pace; each entry fills
// it, shows it modally and returns when it has closed. The bank is the target bank
// (NewLibrary_Module::CurrentBank: session().slot.Cur_SBn). The start-up installs the program's
// window once; while none is installed nothing is written.
class SendWindow
{
public:
    virtual ~SendWindow() = default;

    // The copy buffer's programs 0, 1, ... into slots first to last.
    virtual void PasteWindow(qint64 first, qint64 last, const QString &title, const QString &question, int bank) = 0;
    // The library records at rows 0, 1, ... of the category into slots first to last.
    virtual void WriteFromLibWindow(qint64 first, qint64 last, qint64 category, const QString &title,
                                    const QString &question, const QList<qint64> &rows, int bank) = 0;
    // The initial program into each of the slots.
    virtual void InitializeWindow(int bank, const QString &title, const QString &question,
                                  const QList<qint64> &slotNumbers) = 0;

    // The installed window, the running session's (session().sendWindow); nullptr while none is.
    static SendWindow *installed();
    // Installs a window (nullptr: none) and returns the one installed before.
    static SendWindow *install(SendWindow *window);
};
