/*
 * Keeps the snapshot list in a program-list frame file in the application folder, read once per
 * run and written back whole. Three flags in session().snapshots tie the steps together: PreLoaded
 * stops a second read, Modified says whether the list changed since reading, and FileHeld stops
 * PreSave_SnapShots from writing over a damaged file that could not be kept aside. Load_Snap_File
 * adds the images of any program-list text to the same list.
 */
#include "core/files/ZUZ_FileL_Module_Snapshots.h"

#include "core/app/Session.h"
#include "core/app/UserMessage.h"
#include "core/files/DamagedFiles.h"
#include "core/files/Folders.h"
#include "core/files/QSnapShots.h"
#include "core/files/ZUZ_FileL_Module_Frames.h"
#include "core/files/ZZZZZ_Files.h"
#include "core/model/ProgramLayout.h"

#include <QDir>

namespace ZUZ_FileL_Module {

namespace {

QString snapshotFilePath()
{
    // With no application folder the path is empty, and Open_File then gives nothing without
    // setting `failed`, so PreLoad_SnapShots returns as if the file were missing.
    const QString folder = app_App_Path();
    return folder.isEmpty() ? QString() : folder + SnapShots_File_Name();
}

void addImages(const QByteArray &payload)
{
    V2_program work;
    for (const QByteArray &image : ProgramListImages(payload)) {
        work.SetData(image);
        QSnapShots::AddSnapShot(work);
    }
}

} // namespace

QString SnapShots_File_Name()
{
    return QStringLiteral("zv2snap.ini");
}

void PreLoad_SnapShots()
{
    // Set only once a file was found, so a missing or empty file is looked for again at the next
    // call.
    if (session().snapshots.SnapShots_PreLoaded)
        return;
    const QString path = snapshotFilePath();
    bool failed = false;
    const QByteArray text = ZZZZZ::Open_File(path, &failed);
    if (!failed && text.isEmpty())
        return;

    session().snapshots.SnapShots_PreLoaded = true;
    bool whole = false;
    // A failed read yields an empty payload with `whole` false, so it takes the damaged-file path
    // below with nothing salvaged.
    const QByteArray payload = failed ? QByteArray() : ProgramListPayload(text, &whole);
    addImages(payload);
    // Cleared after adding, so images read from a whole file do not count as a change to save.
    session().snapshots.SnapShots_Modified = false;
    if (whole)
        return;

    // Keep the old bytes; carry whatever could be read into a sound file at quit.
    const qsizetype salvaged = payload.size() / ProgramLayout::ImageSize;
    // Whole records only: a 5000-byte payload with 2048-byte images gives 2. When none were
    // salvaged the list stays unmodified.
    session().snapshots.SnapShots_Modified = salvaged > 0;
    const QString backup = DamagedFiles::keepAsBackup(path);
    if (backup.isEmpty()) {
        // PreSave_SnapShots returns false without writing while this is set, so the damaged bytes
        // stay on disk.
        session().snapshots.SnapShots_FileHeld = true;
        UserMessage::show(QStringLiteral("The snapshot file \"%1\" is damaged or could not be read, and it could "
                                         "not be kept as a backup. %2 snapshots were taken from it; the file will "
                                         "not be saved over.")
                              .arg(QDir::toNativeSeparators(path))
                              .arg(salvaged));
        return;
    }
    UserMessage::show(QStringLiteral("The snapshot file \"%1\" is damaged or could not be read. It has been kept as "
                                     "\"%2\"; %3 snapshots were taken from it.")
                          .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(backup))
                          .arg(salvaged));
}

QByteArray SnapShots_Frame()
{
    QList<QByteArray> images;
    images.reserve(session().snapshots.SnapPrgCount);
    // Bounded by both SnapPrgCount and the vector's size, so a count larger than the vector reads
    // no slot past its end.
    for (qsizetype k = 0; k < session().snapshots.SnapPrgCount && k < qsizetype(session().snapshots.SnapPrg.size()); ++k)
        images.append(session().snapshots.SnapPrg[size_t(k)].getData());
    return ProgramListFrame(images);
}

bool PreSave_SnapShots()
{
    if (session().snapshots.SnapShots_FileHeld)
        return false;
    const QString path = snapshotFilePath();
    // Save_Settings replaces the file atomically, so a failed write leaves the old file as it was.
    if (ZZZZZ::Save_Settings(path, SnapShots_Frame()))
        return true;
    UserMessage::show(QStringLiteral("The snapshots could not be saved to \"%1\". The file was left as it was.")
                          .arg(QDir::toNativeSeparators(path)));
    return false;
}

bool Load_Snap_File(const QByteArray &text)
{
    const QByteArray payload = ProgramListPayload(text);
    // Nothing is added on an empty payload, so the caller can tell a text with no images from a
    // loaded one.
    if (payload.isEmpty())
        return false;
    addImages(payload);
    return true;
}

} // namespace ZUZ_FileL_Module
