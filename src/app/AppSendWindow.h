#pragma once

#include "core/app/SendWindow.h"

#include <QObject>

class TimerService;

// The program's Send window behind the library's and the bank lists' writes: each entry makes the
// window when none is open (its tick from the timer service given here), fills it and shows it
// modally. The start-up installs one, held by the main window.
class AppSendWindow final : public QObject, public SendWindow
{
public:
    // Made installed; takes itself away when it goes.
    explicit AppSendWindow(const TimerService &timers);
    ~AppSendWindow() override;
    AppSendWindow(const AppSendWindow &) = delete;
    AppSendWindow &operator=(const AppSendWindow &) = delete;

    void PasteWindow(qint64 first, qint64 last, const QString &title, const QString &question, int bank) override;
    void WriteFromLibWindow(qint64 first, qint64 last, qint64 category, const QString &title, const QString &question,
                            const QList<qint64> &rows, int bank) override;
    void InitializeWindow(int bank, const QString &title, const QString &question,
                          const QList<qint64> &slotNumbers) override;

private:
    const TimerService &m_timers;
};
