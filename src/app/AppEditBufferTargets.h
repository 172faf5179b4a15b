#pragma once

#include "core/midi/ZUZ_MIDI_Module_Requesters.h"

#include <QObject>

// Where the program's served edit-buffer requests go: the bank manager's library, the phantom
// banks, the Write Program dialog and the single-program file. The start-up installs one, held
// by the main window.
class AppEditBufferTargets final : public QObject, public ZUZ_MIDI_Module::EditBufferTargets
{
public:
    // Made installed; takes itself away when it goes (the ones before are put back).
    AppEditBufferTargets() = default;
    AppEditBufferTargets(const AppEditBufferTargets &) = delete;
    AppEditBufferTargets &operator=(const AppEditBufferTargets &) = delete;

    // A received edit buffer that was asked for the library joins its own category (the bank
    // manager is made when there is none).
    void addToLibrary(const QByteArray &image, qint64 category) override;
    // False while there is no phantom store.
    bool addToPhantom(const QByteArray &name, qint64 category, bool ask) override;
    void showWriteDialog() override;
    bool saveSingleProgram(V2_program &program) override;

private:
    ZUZ_MIDI_Module::EditBufferTargetsInstallation m_installed{this};
};
