/*
 * Swaps the installed FileDialogs for the life of a test: the constructor installs a Dialogs that
 * refers back to this object and keeps the earlier one in m_previous, which the destructor
 * installs again. Each openFile or saveFile call records an Asked entry and returns answer. Nested
 * instances must end in reverse order.
 */
#pragma once

#include "core/files/FileDialogs.h"

#include <QStringList>

// File dialogs that answer with a path given in advance (empty: cancelled) and record what
// they were asked. Installed while the object lives.
class ScriptedDialogs
{
public:
    struct Asked
    {
        // True for saveFile, false for openFile.
        bool save = false;
        QString title;
        FileFilter filter;
        QString suggestedName;
    };

    ScriptedDialogs()
    {
        auto dialogs = std::make_unique<Dialogs>(*this);
        m_previous = FileDialogs::install(std::move(dialogs));
    }
    ~ScriptedDialogs() { FileDialogs::install(std::move(m_previous)); }

    QString answer;
    QList<Asked> asked;

private:
    class Dialogs final : public FileDialogs
    {
    public:
        explicit Dialogs(ScriptedDialogs &owner) : m_owner(owner) {}
        QString openFile(const QString &title, const FileFilter &filter, const QString &name) override
        {
            m_owner.asked.append({false, title, filter, name});
            return m_owner.answer;
        }
        QString saveFile(const QString &title, const FileFilter &filter, const QString &name) override
        {
            m_owner.asked.append({true, title, filter, name});
            return m_owner.answer;
        }

    private:
        ScriptedDialogs &m_owner;
    };

    std::unique_ptr<FileDialogs> m_previous;
};
