/*
 * Implements a drawn list of fixed-size templates of one kind, held in m_templates and read from
 * and written to that kind's library file under the application path. PreLoad_Lib accepts the file
 * only when the kind's header and footer frame it, and otherwise keeps a backup. PreSave_Lib
 * writes the framed list back. m_emptiedByUser lets an empty list be written, as a frame with no
 * templates, only after the user emptied it. m_libraryHeld blocks any save over a library that
 * could be neither read nor backed up. Templates reach the edit buffer through Send_Template,
 * either on command or, with AutoSend, through m_gate after a row change.
 */
#include "tools/TemplateGrid.h"

#include "core/app/Declaration_Module.h"
#include "core/app/UserMessage.h"
#include "core/files/DamagedFiles.h"
#include "core/files/Files_Module.h"
#include "core/files/Folders.h"
#include "core/files/TemplateKinds.h"
#include "core/files/ZZZZZ_Files.h"
#include "core/midi/ZZZZZ_ProgramSend.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// A library may hold any number of templates; this is far beyond any real one.
constexpr qint64 LibraryMaxReadBytes = 256LL * 1024 * 1024;

// The parameter groups a send of each kind copies, in order; the layer kind copies the layer.
std::vector<qint64> sendGroups(qint64 kind)
{
    // The cases are kind codes as held in tmpl_Type. Any other kind, including 88, which
    // Send_Template handles as a whole layer, gives no groups.
    switch (kind) {
    case 44: return {11, 16};
    case 55: return {11, 17};
    case 77: return {11, 13};
    case 66: return {4};
    case 99: return {5};
    default: return {};
    }
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

TemplateGrid::TemplateGrid(QWidget *parent, std::unique_ptr<SingleShotTimer> wireTimer)
    : DrawnGrid(parent)
    , m_gate(std::move(wireTimer))
{
    // Mouse tracking delivers moves without a button held.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    Set_Style();
}

TemplateGrid::~TemplateGrid() = default;

// --- The kind, the library file and the file format.

void TemplateGrid::InitializeMe(qint64 kind)
{
    tmpl_Type = kind;
}

QString TemplateGrid::get_Title() const
{
    // An unknown kind gives an empty string here and in the header, footer and file getters. An
    // empty file path makes PreLoad_Lib and PreSave_Lib do nothing.
    const TemplateKinds::Kind *k = TemplateKinds::find(int(tmpl_Type));
    return k ? QString::fromLatin1(k->title) : QString();
}

QString TemplateGrid::get_FileHeader_Start() const
{
    const TemplateKinds::Kind *k = TemplateKinds::find(int(tmpl_Type));
    return k ? QString::fromLatin1(k->header) : QString();
}

QString TemplateGrid::get_FileHeader_End() const
{
    const TemplateKinds::Kind *k = TemplateKinds::find(int(tmpl_Type));
    return k ? QString::fromLatin1(k->footer) : QString();
}

QString TemplateGrid::get_FileTemplate() const
{
    const TemplateKinds::Kind *k = TemplateKinds::find(int(tmpl_Type));
    return k ? app_App_Path() + QString::fromLatin1(k->libraryFile) : QString();
}

void TemplateGrid::Seq_Temp_Add(const QByteArray &block)
{
    // Blocks shorter than one template are dropped. Every add clears m_emptiedByUser, since the
    // list is no longer empty.
    if (block.size() < TemplateKinds::TemplateSize)
        return;
    VoiceClass t;
    t.SetData(block);
    m_templates.push_back(std::move(t));
    m_emptiedByUser = false;
}

QByteArray TemplateGrid::Save_Templates() const
{
    // An empty list gives empty bytes, not an empty frame; PreSave_Lib decides whether to frame
    // it.
    if (m_templates.empty())
        return {};
    std::vector<QByteArray> blocks;
    blocks.reserve(m_templates.size());
    for (const VoiceClass &t : m_templates)
        blocks.push_back(t.Data);
    return TemplateKinds::Frame(int(tmpl_Type), blocks);
}

bool TemplateGrid::Load_Templates(const QByteArray &bytes)
{
    const std::optional<TemplateKinds::Range> payload = TemplateKinds::PayloadRange(int(tmpl_Type), bytes);
    if (!payload)
        return false;
    // Integer division drops trailing bytes short of a template: a 2100-byte payload holds 2
    // templates of 1024 bytes.
    const qsizetype n = payload->length / TemplateKinds::TemplateSize;
    // A frame with no whole template returns false and keeps the current list.
    if (n == 0)
        return false;
    // The old list is cleared only once the payload has been checked.
    m_templates.clear();
    m_scroll.Rows = 0;
    ResetTopIndex();
    m_templates.reserve(size_t(n));
    // Each template takes a copy of its 1024 bytes straight from the file's.
    for (qsizetype i = 0; i < n; ++i)
        Seq_Temp_Add(QByteArray::fromRawData(bytes.constData() + payload->from + i * TemplateKinds::TemplateSize,
                                             TemplateKinds::TemplateSize));
    return true;
}

void TemplateGrid::PreLoad_Lib()
{
    const QString path = get_FileTemplate();
    if (path.isEmpty())
        return;
    bool failed = false;
    const QByteArray text = ZZZZZ::Open_File(path, &failed, LibraryMaxReadBytes);
    // A read that did not fail but gave no bytes leaves the list empty, with no message and no
    // backup.
    if (!failed && text.isEmpty())
        return;
    // A library its kind's header and footer frame, templates or none (an emptied library).
    if (!failed && TemplateKinds::PayloadRange(int(tmpl_Type), text)) {
        // A frame holding no whole template still comes here; Load_Templates then keeps the list
        // empty, and setVisible hides the grid.
        Load_Templates(text);
        setVisible();
        return;
    }
    // Anything else is kept before the quit could write over it.
    const QString backup = DamagedFiles::keepAsBackup(path);
    if (backup.isEmpty()) {
        // Held for the rest of the grid's life: PreSave_Lib will not write over this file.
        m_libraryHeld = true;
        UserMessage::show(QStringLiteral("The template library \"%1\" is damaged or could not be read, and it could not "
                                         "be kept as a backup. It will not be saved over.")
                              .arg(nativePath(path)));
        return;
    }
    // With a backup made, m_libraryHeld stays false, so the next save may replace the damaged
    // file.
    UserMessage::show(QStringLiteral("The template library \"%1\" is damaged or could not be read. It has been kept "
                                     "as \"%2\"; the list starts empty.")
                          .arg(nativePath(path), nativePath(backup)));
}

bool TemplateGrid::PreSave_Lib()
{
    const QString path = get_FileTemplate();
    // A kind with no library file counts as saved.
    if (path.isEmpty())
        return true;
    QByteArray bytes = Save_Templates();
    // An empty list that the user did not empty leaves the file on disk as it is and counts as
    // saved.
    if (bytes.isEmpty()) {
        if (!m_emptiedByUser)
            return true;
        bytes = TemplateKinds::Frame(int(tmpl_Type), {});
    }
    // Checked after the emptiness test, so a held library with nothing to save still reports
    // success.
    if (m_libraryHeld)
        return false;
    QString why;
    if (ZZZZZ::Save_Settings(path, bytes, &why)) {
        // Cleared after a write so an empty list is not written again until the user empties it
        // anew.
        m_emptiedByUser = false;
        return true;
    }
    UserMessage::show(QStringLiteral("The template library \"%1\" could not be saved: %2").arg(nativePath(path), why));
    return false;
}

void TemplateGrid::Load_Templates_As()
{
    const TemplateKinds::Kind *k = TemplateKinds::find(int(tmpl_Type));
    if (!k)
        return;
    // The chosen file reaches Load_Templates through the kind's loader (Files_Module).
    (void)Files_Module::F_LOAD(k->fileType);
}

// --- Commands.

void TemplateGrid::add_Current()
{
    const V2_program &edit = Declaration_Module::EVL_EDIT();
    // Each layer of the edit buffer becomes one template, layer A first.
    Seq_Temp_Add(edit.Export_Layer(Layer::A));
    Seq_Temp_Add(edit.Export_Layer(Layer::B));
    setVisible();
}

void TemplateGrid::PopMenuLoad(int entry)
{
    if (entry == 0) {
        Load_Templates_As();
    } else if (entry >= 2 && entry <= 9) {
        const auto &bank = Declaration_Module::V2_PROG()[size_t(entry - 2)];
        m_templates.reserve(m_templates.size() + 2 * ProgramLayout::ProgramsPerBank);
        for (int p = 0; p < ProgramLayout::ProgramsPerBank; ++p) {
            Seq_Temp_Add(bank[size_t(p)].Export_Layer(Layer::A));
            Seq_Temp_Add(bank[size_t(p)].Export_Layer(Layer::B));
        }
    }
    setVisible();
}

void TemplateGrid::PopMenuEdit(int entry)
{
    // 0 copies the selected template to COPY_OBJ, 1 appends a copy of COPY_OBJ, 3 deletes the
    // selection and 5 clears the list. The early returns skip the refresh.
    switch (entry) {
    case 0:
        if (isHidden() || !hasSelection())
            return;
        Copy_Data(m_templates[size_t(Row)]);
        break;
    case 1:
        if (!COPY_OBJ)
            return;
        Seq_Temp_Add(COPY_OBJ->Data);
        break;
    case 3:
        SeqTemp_Delete();
        break;
    case 5:
        // Only a list that held templates is marked as emptied, so clearing an empty list
        // schedules no write.
        if (!m_templates.empty())
            m_emptiedByUser = true;
        SeqTemp_Reset();
        break;
    default:
        break;
    }
    setVisible();
}

void TemplateGrid::Copy_Data(const VoiceClass &source)
{
    // COPY_OBJ is made on the first copy and reused afterwards.
    if (!COPY_OBJ)
        COPY_OBJ.emplace();
    COPY_OBJ->SetData(source.Data);
}

void TemplateGrid::SeqTemp_Delete()
{
    if (!hasSelection())
        return;
    m_templates.erase(m_templates.begin() + Row);
    // Deleting the last template marks the list as emptied, so the next save writes an empty
    // library.
    if (m_templates.empty())
        m_emptiedByUser = true;
}

void TemplateGrid::SeqTemp_Reset()
{
    m_templates.clear();
    m_scroll.Rows = 0;
    ResetTopIndex();
    setVisible();
}

QString TemplateGrid::GetCaption(qint64 row, qint64 column)
{
    if (row < 0 || row >= OBJ_count())
        return {};
    VoiceClass &t = m_templates[size_t(row)];
    switch (column) {
    // Rows are numbered from 1 in the first column.
    case 0: return QString::number(row + 1);
    case 1: return QString::fromLatin1(t.Name());
    case 2: return t.Category();
    default: return {};
    }
}

void TemplateGrid::Send_Template()
{
    if (isHidden() || !hasSelection())
        return;
    const VoiceClass &t = m_templates[size_t(Row)];
    V2_program &edit = Declaration_Module::EVL_EDIT();
    // Kind 88 replaces the whole target layer. Other kinds copy each of their groups into
    // to_Layer, and then the whole edit buffer is sent.
    if (tmpl_Type == 88) {
        edit.Fun_SetLayer_fromVoice(to_Layer, t);
    } else {
        for (qint64 group : sendGroups(tmpl_Type))
            edit.Fun_SetGroup_fromVoice(to_Layer, group, t);
    }
    // A send that failed, or a damaged program, has been reported by the sender.
    (void)ZZZZZ::Send_Edit_Program(edit, true);
}

void TemplateGrid::ValueChanged(qint64 row)
{
    // The step reads the selection when it runs: the newest choice is the one sent.
    if (AutoSend)
        m_gate.submit([this] { Send_Template(); });
    emit Value_Changed(row);
}

// --- The drawn list.

void TemplateGrid::Set_Style()
{
    m_cols = 4;
    m_scroll.Rows = 0;
    m_scroll.RowHeight = 46;
    m_colWidth = {40, 140, 140, 20, 20, 0};
    m_textSizes = {12, 12, 11, 10, 10, 0};
    m_textLefts = {6, 6, 116, 150, 184, 0};
    m_textTops = {13, 27, 41, 13, 16, 0};
    // The selected colours differ from the plain ones only in text slots 0, 1 and 3.
    const QRgb fore[] = {0xEFEFEF, 0xEFEFEF, 0x61D0DA, 0xF0D6B3, 0xE85757};
    const QRgb foreSel[] = {0xFFFFFF, 0xFFFFFF, 0x61D0DA, 0xFFFFFF, 0xE85757};
    for (size_t c = 0; c < 5; ++c) {
        m_colorFore[c] = QColor::fromRgb(fore[c]);
        m_colorForeSel[c] = QColor::fromRgb(foreSel[c]);
    }
    m_colorBack = QColor::fromRgb(0x000000);
    m_colorBackSel = QColor::fromRgb(0x4E4E4E);
    m_colorGrid = QColor::fromRgb(0x7C7C7C);
    m_columnBack = QColor::fromRgb(0x121212);
}

void TemplateGrid::setVisible()
{
    // An empty list hides the grid, which is why Send_Template and the copy command check
    // isHidden.
    if (m_templates.empty()) {
        QWidget::setVisible(false);
        return;
    }
    QWidget::setVisible(true);
    // Rows follows the template count before SetMax reads it.
    m_scroll.Rows = OBJ_count();
    // The range follows the rows at once, not only at the next paint.
    model().SetMax();
    reDraw(false);
}

void TemplateGrid::reDraw(bool)
{
    update();
}

void TemplateGrid::Increment(qint64 step)
{
    // A step moves the selection and goes through ValueChanged, so it may send just as a click
    // does.
    stepRow(step, [this](qint64 row) { ValueChanged(row); });
}

bool TemplateGrid::pressAt(QPoint at, bool contextual)
{
    // Presses beside the rows are settled by pressBesideRows, and its answer is returned.
    if (const std::optional<bool> taken = pressBesideRows(at))
        return *taken;
    const qint64 r = model().rowAt(at.y());
    // A context press reports the row, column and position for the menu and leaves Row unchanged.
    // A plain press selects the row and goes through ValueChanged. Only the context press returns
    // true.
    if (contextual) {
        emit Pop_Menu(r, find_column(at.x()), at.x(), at.y());
        Action();
        return true;
    }
    Row = r;
    ValueChanged(r);
    Action();
    return false;
}
