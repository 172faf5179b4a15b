/*
 * Finds and deletes the temporary files a cut-short QSaveFile leaves: isLeftoverOf matches one
 * file name against the saved names, and remove walks one folder and deletes each regular file
 * that matches.
 */
#include "core/files/SaveLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace SaveLeftovers {

namespace {

// QSaveFile's temporary files end in a dot and six letters or digits.
constexpr qsizetype SuffixLength = 7;

bool isLetterOrDigit(QChar c)
{
    // Only ASCII letters and digits count, the set of the six random characters.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

bool isLeftoverOf(const QString &fileName, const QStringList &names)
{
    // Seven characters or fewer leave no room for a name before the suffix, so ".a1B2c3" alone is
    // refused.
    if (fileName.size() <= SuffixLength)
        return false;
    const qsizetype dot = fileName.size() - SuffixLength;
    if (fileName.at(dot) != QLatin1Char('.'))
        return false;
    for (qsizetype i = dot + 1; i < fileName.size(); ++i) {
        if (!isLetterOrDigit(fileName.at(i)))
            return false;
    }
    // Example: "ver2.dat.a1B2c3" gives dot 8 and the name "ver2.dat", which must equal one of the
    // names exactly.
    return names.contains(fileName.left(dot));
}

QStringList remove(const QString &folder, const QStringList &names)
{
    QStringList removed;
    if (folder.isEmpty() || names.isEmpty())
        return removed;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // Links are skipped before isFile is asked, since isFile follows a link.
        if (entry.isSymLink() || !entry.isFile() || !isLeftoverOf(entry.fileName(), names))
            continue;
        if (!QFile::remove(entry.absoluteFilePath()))
            continue;
        removed << entry.absoluteFilePath();
        qWarning().noquote() << "Removed" << QDir::toNativeSeparators(entry.absoluteFilePath())
                             << "which a save cut short had left";
    }
    return removed;
}

} // namespace SaveLeftovers
