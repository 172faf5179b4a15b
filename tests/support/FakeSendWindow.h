#pragma once

#include "core/app/SendWindow.h"

#include <functional>

// A Send window for tests, installed for as long as the object lives (the one before is put back
// after): each entry runs the function of the same name in lower case when one is set, and does
// nothing when not.
class FakeSendWindow final : public SendWindow
{
public:
    FakeSendWindow() : m_before(SendWindow::install(this)) {}
    ~FakeSendWindow() override
    {
        if (SendWindow::installed() == this)
            SendWindow::install(m_before);
    }
    FakeSendWindow(const FakeSendWindow &) = delete;
    FakeSendWindow &operator=(const FakeSendWindow &) = delete;

    std::function<void(qint64, qint64, const QString &, const QString &, int)> pasteWindow;
    std::function<void(qint64, qint64, qint64, const QString &, const QString &, const QList<qint64> &, int)>
        writeFromLibWindow;
    std::function<void(int, const QString &, const QString &, const QList<qint64> &)> initializeWindow;

    void PasteWindow(qint64 first, qint64 last, const QString &title, const QString &question, int bank) override
    {
        if (pasteWindow)
            pasteWindow(first, last, title, question, bank);
    }
    void WriteFromLibWindow(qint64 first, qint64 last, qint64 category, const QString &title, const QString &question,
                            const QList<qint64> &rows, int bank) override
    {
        if (writeFromLibWindow)
            writeFromLibWindow(first, last, category, title, question, rows, bank);
    }
    void InitializeWindow(int bank, const QString &title, const QString &question,
                          const QList<qint64> &slotNumbers) override
    {
        if (initializeWindow)
            initializeWindow(bank, title, question, slotNumbers);
    }

private:
    SendWindow *m_before;
};
