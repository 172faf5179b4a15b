#include "tools/ADOSUP.h"

#include "core/app/CommandDispatch.h"
#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "controls/SkinFonts.h"
#include "core/files/Files_Module.h"
#include "core/files/ZUZ_FileL_Module_OsUpdate.h"
#include "core/midi/MidiSenders.h"
#include "tools/M_UP.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

QPushButton *button(QWidget *parent, const QString &caption, QRect place)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setFont(SkinFonts::Font(QStringLiteral("System"), 11));
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace


void ADOSUP::ShowModal(const TimerService &timers)
{
    if (ADOSUP *open = existing()) {
        open->raise();
        open->activateWindow();
        return;
    }
    QPointer<ADOSUP> window = new ADOSUP(timers);
    adopt(window);
    window->exec();
    if (window)
        window->deleteLater();
}

ADOSUP::ADOSUP(const TimerService &timers) : QDialog(nullptr), m_timers(timers)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("VER 2 OS Update"));
    setWindowModality(Qt::ApplicationModal);
    // A plain box: a frame without a title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setFixedSize(399, 111);
    m_pushBut = button(this, QStringLiteral("OS Update From File..."), {32, 39, 211, 20});
    connect(m_pushBut, &QPushButton::clicked, this, [this] { PushBut_Action(); });
    PushButton1 = button(this, QStringLiteral("Cancel"), {264, 38, 75, 20});
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

ADOSUP::~ADOSUP()
{
    forget(this);
}

void ADOSUP::keyPressEvent(QKeyEvent *event)
{
    // Return and Escape press neither button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QByteArray ADOSUP::OpenUpdate()
{
    // For nobody: no loader runs, the bytes read stay in FILEMANData.
    Files_Module::F_LOAD(FileKind::RawSysex);
    return session().lastFile.FILEMANData;
}

void ADOSUP::PushBut_Action()
{
    const QByteArray bytes = OpenUpdate();
    if (bytes.isEmpty())
        return;
    // Sent raw, anything but an OS update would reach the instrument as notes, controllers or
    // programs: such a file is refused and the last one loaded stays.
    if (!ZUZ_FileL_Module::isOsUpdateFile(bytes)) {
        UserMessage::show(ZUZ_FileL_Module::NotOsUpdateText);
        return;
    }
    session().osUpdate.SYSEXSTR = bytes;
    QPointer<ADOSUP> self(this);
    M_UP::ShowModal(m_timers);
    if (self)
        done(QDialog::Accepted);
}

void ADOSUP::PushButton1_Action()
{
    done(QDialog::Rejected);
}
