/*
 * Fills the Send window for a paste, a library write or a bank initialization, then shows it
 * modally; the object installs itself when it is constructed.
 */
#include "app/AppSendWindow.h"

#include "banks/WinPrgSend.h"

AppSendWindow::AppSendWindow(const TimerService &timers) : m_timers(timers) { SendWindow::install(this); }

AppSendWindow::~AppSendWindow()
{
    // Checking first keeps a newer installation in place when an older one is destroyed.
    if (SendWindow::installed() == this)
        SendWindow::install(nullptr);
}

void AppSendWindow::PasteWindow(qint64 first, qint64 last, const QString &title, const QString &question, int bank)
{
    WinPrgSend *window = WinPrgSend::instance(m_timers);
    window->EXE_PasteToProgramBank(first, last, title, question, bank);
    // The window is filled before it is shown, so the modal show opens on the prepared job.
    window->showModal();
}

void AppSendWindow::WriteFromLibWindow(qint64 first, qint64 last, qint64 category, const QString &title,
                                       const QString &question, const QList<qint64> &rows, int bank)
{
    WinPrgSend *window = WinPrgSend::instance(m_timers);
    window->EXE_WriteProgramsFromLib(first, last, category, title, question, rows, bank);
    window->showModal();
}

void AppSendWindow::InitializeWindow(int bank, const QString &title, const QString &question,
                                     const QList<qint64> &slotNumbers)
{
    WinPrgSend *window = WinPrgSend::instance(m_timers);
    window->EXE_Initialize_Programs_In_Bank(bank, title, question, slotNumbers);
    window->showModal();
}
