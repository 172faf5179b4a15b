#pragma once

#include "core/app/Installed.h"
#include "core/app/SendWindow.h"
#include "support/InstalledFake.h"

#include <functional>

// Installs a Send window while the object holding it lives (SendWindow::install, ::installed).
using SendWindowInstallation = Installed<SendWindow, &SendWindow::install, &SendWindow::installed>;

// A Send window for tests, installed while the object lives (InstalledFake): each entry runs the
// function of the same name in lower case when one is set, and does nothing when not.
class FakeSendWindow final : public InstalledFake<SendWindow, SendWindowInstallation, UnsetEntries::AnswerEmpty>
{
public:
    std::function<void(qint64, qint64, const QString &, const QString &, int)> pasteWindow;
    std::function<void(qint64, qint64, qint64, const QString &, const QString &, const QList<qint64> &, int)>
        writeFromLibWindow;
    std::function<void(int, const QString &, const QString &, const QList<qint64> &)> initializeWindow;

    void PasteWindow(qint64 first, qint64 last, const QString &title, const QString &question, int bank) override
    {
        run(pasteWindow, &SendWindow::PasteWindow, first, last, title, question, bank);
    }
    void WriteFromLibWindow(qint64 first, qint64 last, qint64 category, const QString &title, const QString &question,
                            const QList<qint64> &rows, int bank) override
    {
        run(writeFromLibWindow, &SendWindow::WriteFromLibWindow, first, last, category, title, question, rows, bank);
    }
    void InitializeWindow(int bank, const QString &title, const QString &question,
                          const QList<qint64> &slotNumbers) override
    {
        run(initializeWindow, &SendWindow::InitializeWindow, bank, title, question, slotNumbers);
    }
};
