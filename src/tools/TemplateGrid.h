#pragma once

#include "controls/DrawnGrid.h"
#include "core/midi/WireGate.h"
#include "core/model/VoiceClass.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>
#include "core/model/Layer.h"

class SingleShotTimer;

// The template list of a template window: the library of one kind of template (whole
// 1024-byte layers, see TemplateKinds), drawn as three-line rows (number, name, category) that
// are drawn and scroll like the program picker grid (DrawnGrid). It owns its templates and its own
// clipboard, reads its library file when its window opens and writes it at quit, and sends the
// selected template into layer A or B of the edit buffer: the kind's parameter groups are
// copied and the edit buffer goes out as one dump and is shown.
//
// With Auto Dump on, each choice of a row sends at once; the sends go through a WireGate on the
// output's wire clock (the one the X-Y pad uses), so a quick run of choices leaves no faster
// than the wire carries the dumps and the newest choice is the one that arrives.
class TemplateGrid : public DrawnGrid
{
    Q_OBJECT

public:
    explicit TemplateGrid(QWidget *parent = nullptr, std::unique_ptr<SingleShotTimer> wireTimer = nullptr);
    ~TemplateGrid() override;

    qint64 tmpl_Type = 0;  // the kind (44, 55, 66, 77, 88, 99); 0 until InitializeMe
    Layer to_Layer = Layer::A; // where a send writes
    bool AutoSend = false; // Auto Dump
    std::optional<VoiceClass> COPY_OBJ; // the list's own clipboard

    qint64 OBJ_count() const { return qint64(m_templates.size()); }
    const VoiceClass &templateAt(qint64 index) const { return m_templates.at(size_t(index)); }
    bool hasSelection() const { return Row >= 0 && Row < OBJ_count(); }

    // --- The kind, the library file and the file format.
    void InitializeMe(qint64 kind);
    QString get_Title() const;
    QString get_FileHeader_Start() const;
    QString get_FileHeader_End() const;
    // The library file's full path in the application folder; empty for an unknown kind.
    QString get_FileTemplate() const;
    // Appends a template of the block's first 1024 bytes (a shorter block is ignored).
    void Seq_Temp_Add(const QByteArray &block);
    // The whole library in the file format; empty when the list holds no template.
    QByteArray Save_Templates() const;
    // Replaces the list with the templates between the kind's header and footer, none
    // selected; true when it did. A file of another kind, without a footer, or holding no
    // whole template leaves the list as it was.
    bool Load_Templates(const QByteArray &bytes);
    // Reads the kind's library file into the list. A file that does not hold the kind's header
    // and footer is moved aside as a backup first, and the user is told; when it cannot be
    // moved it is never saved over.
    void PreLoad_Lib();
    // Writes the list into the library file when it holds templates, or header and footer only
    // when the user emptied it; otherwise the file is left as it is. False when the write
    // failed (reported) or the file is held.
    [[nodiscard]] bool PreSave_Lib();
    // "From File...": the open dialog of the kind's template files.
    void Load_Templates_As();

    // --- Commands.
    // ADD: the edit buffer's layer A, then its layer B.
    void add_Current();
    // LOAD FROM: 0 a file, 2-9 the 256 layers of bank 0-7 (U1-U4, F1-F4), else nothing.
    void PopMenuLoad(int entry);
    // EDIT: 0 Copy, 1 Paste, 3 Delete, 5 Clear All, else nothing.
    void PopMenuEdit(int entry);
    void Copy_Data(const VoiceClass &source);
    void SeqTemp_Delete();
    // Empties the list: no selection, back at the top, hidden.
    void SeqTemp_Reset();
    // 0 the row number from 1, 1 the name as stored, 2 the category's name, else empty.
    QString GetCaption(qint64 row, qint64 column);
    // The selected template into layer to_Layer of the edit buffer, by the kind's groups, then
    // the edit buffer out as one dump and shown. Nothing while hidden or without a selection.
    void Send_Template();
    // A row was chosen by click or key: sends it when AutoSend is on, then Value_Changed.
    void ValueChanged(qint64 row);
    // Drops an Auto Dump send still waiting for the wire.
    void cancelPendingSend() { m_gate.cancel(); }
    const WireGate &gate() const { return m_gate; }

    // --- The drawn list.
    void Set_Style();
    // Shown with one row per template when it holds any, hidden otherwise.
    using QWidget::setVisible;
    void setVisible();
    void reDraw(bool erase = false);
    void Action() { reDraw(false); }
    // Moves the selection one row; a new row is chosen (ValueChanged) as by a click.
    void Increment(qint64 step) override;

signals:
    void Value_Changed(qint64 row);
    void Pop_Menu(qint64 row, qint64 column, qint64 x, qint64 y);

protected:
    bool pressAt(QPoint at, bool contextual) override;
    QString cellText(qint64 row, qint64 column) override { return GetCaption(row, column); }

private:
    std::vector<VoiceClass> m_templates;
    // The user's commands left the list empty: the quit writes an empty library.
    bool m_emptiedByUser = false;
    // The library file could not be read or kept as a backup: it is never saved over.
    bool m_libraryHeld = false;
    WireGate m_gate;
};
