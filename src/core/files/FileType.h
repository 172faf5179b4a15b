#pragma once

#include <QString>
#include <QStringList>

// A filter of a file dialog: a display name and the extensions it accepts (each with its
// leading "."). One file type gives a filter; two joined give one filter accepting both.
struct FileFilter
{
    QString name;
    QStringList extensions;

    // The filter as a file dialog shows it: "Name (*.ext1 *.ext2)".
    QString dialogFilter() const;
    // The path a save writes: one whose name does not end in one of the filter's extensions
    // (letter case not counted) gets the first appended, so the load of that kind lists it.
    // An empty path stays empty.
    QString withExtension(const QString &path) const;
};

// A kind of file the system reads and writes.
class FileType
{
public:
    FileType(QString name, QString extensions, QString macCreator = {})
        : m_name(std::move(name)), m_extensions(std::move(extensions)), m_macCreator(std::move(macCreator))
    {
    }

    const QString &Name() const { return m_name; }
    // The four-character creator code the type carries on macOS; empty for most types.
    const QString &MacCreator() const { return m_macCreator; }
    // One or more extensions with their leading ".", separated by ";".
    const QString &Extensions() const { return m_extensions; }
    QStringList extensionList() const;

    FileFilter filter() const;
    operator FileFilter() const { return filter(); }
    // A filter that accepts files of either type.
    FileFilter Operator_Add(const FileType &other) const;
    FileFilter operator+(const FileType &other) const { return Operator_Add(other); }

private:
    QString m_name;
    QString m_extensions;
    QString m_macCreator;
};

// The system's file types; each accessor returns the same object on every call.
namespace V2_FileTypes {

const FileType &X6_SingleProgram();
const FileType &X6_MainSettings();
const FileType &V2_ProgramBank();
const FileType &X6_Library();
const FileType &RawSysex();
const FileType &X6_AllData();
const FileType &X6_SequencerTemplatesPoly();
const FileType &X6_FilterTemplates();
const FileType &X6_ArpTemplates();
const FileType &X6_LayerTemplates();
const FileType &X6_SequencerTemplatesGated();
const FileType &X6_FXTemplates();
const FileType &VER2BanksCollection();
const FileType &VER2Banks();

// All 14, in the order they are created.
QList<const FileType *> all();

} // namespace V2_FileTypes
