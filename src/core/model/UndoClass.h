#pragma once

#include "core/model/ProgramLayout.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <map>

// Undo and redo of the edit buffer: whole 2048-byte snapshots, each with a caption.
// Recording pushes a snapshot of the edit buffer as it is before a change; undo restores
// the newest one (the state it replaces goes to the redo store) and sends it to the
// instrument; redo goes the other way. At most 101 snapshots are kept: recording while
// more than 100 are stored first drops the 20 oldest.
class UndoClass
{
public:
    static constexpr int TrimAbove = 100; // snapshots
    static constexpr int TrimCount = 20;  // snapshots dropped by a trim

    // Caption of the undo step at each position (0 = oldest). Positions above the current
    // count keep the captions of undone steps, which redo uses.
    std::array<QString, 201> Description;
    QByteArray DATA_U;             // undo snapshots, oldest first
    qint64 previous_ParNo = -1;    // parameter of the last Add_Param step; -1 none
    qint64 previous_Desc = -1;     // key of the last Add_Once step; -1 none
    QByteArray DATA_R;             // redo snapshots, the next one to redo last
    bool Reseted = false;

    // The texts of the Edit menu's Undo and Redo items.
    QString UndoText = QStringLiteral("Undo");
    QString RedoText = QStringLiteral("Redo");

    void Constructor();
    // Empties the undo store only and restores the plain texts "Undo" and "Redo".
    void Reset();
    // Records a step captioned with the parameter's caption, unless the last
    // Add_Param step was for the same parameter.
    void Add_Param(qint64 index);
    void Function_Undo();
    void Function_Redo();
    // Empties both stores ("Can't Undo ", "Can't Redo ").
    void ResetTotal();
    // Always records a step.
    void Add_mParams(const QString &caption);
    // Records a step unless the last Add_Once step had the same key.
    void Add_Once(qint64 key, const QString &caption);
    // Always records a step.
    void Add_Data(const QString &caption);

    int undoCount() const { return int(DATA_U.size() / ProgramLayout::ImageSize); }
    int redoCount() const { return int(DATA_R.size() / ProgramLayout::ImageSize); }

    // Menus that show the Undo and Redo texts listen here; a listener is called with both
    // texts whenever one of them is written.
    using MenuTextListener = std::function<void(const QString &undoText, const QString &redoText)>;
    int addMenuTextListener(MenuTextListener listener);
    void removeMenuTextListener(int id);

private:
    void Data_U_Add();
    void followEditBuffer();
    void recordStep(const QString &caption);
    void setUndoText(const QString &text);
    void setRedoText(const QString &text);
    void notifyMenus();
    QString description(int position) const;

    std::map<int, MenuTextListener> m_listeners;
    int m_nextListener = 1;
    quint64 m_editImage = 0; // the edit buffer's imageId() at the last keyed step
};
