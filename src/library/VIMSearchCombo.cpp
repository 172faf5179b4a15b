#include "library/VIMSearchCombo.h"

#include "core/app/Declaration_Module.h"
#include "library/SelectionPacer.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

VIMSearchCombo::VIMSearchCombo(QWidget *parent) : QComboBox(parent), m_pacer(new SelectionPacer(this))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    if (QCompleter *c = completer()) {
        c->setCompletionMode(QCompleter::InlineCompletion);
        c->setCaseSensitivity(Qt::CaseInsensitive);
    }
    // The keys typed into the box reach the box, which hands them on to its field; keys sent to
    // the field itself come the other way. Return, Enter and Esc are taken on either road,
    // before the field's inline completion would keep Return for itself.
    installEventFilter(this);
    lineEdit()->installEventFilter(this);
    // After the list's own filter, so that this one sees a key before the list acts on it.
    view()->installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, &VIMSearchCombo::Event_TextChanged);
    connect(this, &QComboBox::activated, this, &VIMSearchCombo::Event_Change);
}

VIMSearchCombo::~VIMSearchCombo()
{
    // The text that the base class clears on its way out selects nothing.
    blockSignals(true);
}

void VIMSearchCombo::PREPARESEARCH(const QString &mode)
{
    hide();
    const QSignalBlocker blocker(this);
    clear();
    ENO.clear();
    ITEMZ.clear();
    SearchMode.clear();
    if (mode == QLatin1String("4")) {
        SearchMode = mode;
        ENO.reserve(ProgramLayout::Banks * ProgramLayout::ProgramsPerBank);
        ITEMZ.reserve(ProgramLayout::Banks * ProgramLayout::ProgramsPerBank);
        for (int bank = 0; bank < ProgramLayout::Banks; ++bank) {
            for (int program = 0; program < ProgramLayout::ProgramsPerBank; ++program) {
                ENO.push_back(bank * 1000 + program);
                ITEMZ << Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].trimName();
            }
        }
        // One insertion of all rows, while the box is hidden.
        addItems(ITEMZ);
        show();
    }
    ListUBound = int(ITEMZ.size()) - 1;
    setCurrentIndex(-1);
    setEditText(QString());
}

int VIMSearchCombo::FindSelected(const QString &text) const
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i <= ListUBound && i < ITEMZ.size(); ++i) {
        if (ITEMZ.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void VIMSearchCombo::SEARCH(int row)
{
    if (row < 0 || row >= int(ENO.size()) || SearchMode.isEmpty())
        return;
    const int tag = ENO[size_t(row)];
    const int bank = tag / 1000;
    const int program = tag - bank * 1000;
    if (bank < 0 || bank >= ProgramLayout::Banks || program < 0 || program >= ProgramLayout::ProgramsPerBank)
        return;
    m_pacer->select(bank, program);
    emit FOUND(bank, program, Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)].trimName());
}

void VIMSearchCombo::apply(int row)
{
    if (row < 0)
        return;
    emit Changing(row);
    if (!SearchMode.isEmpty()) {
        SEARCH(row);
        emit CHANGED();
    }
}

void VIMSearchCombo::takeText()
{
    apply(FindSelected(currentText()));
    emit CloseIt();
}

void VIMSearchCombo::showPopup()
{
    const int row = FindSelected(currentText());
    {
        // The list takes the focus from the field, whose editingFinished would make the box
        // pick the named row itself: that rewrites the text in the row's letter case and
        // applies the row again.
        const QSignalBlocker fieldQuiet(lineEdit());
        QComboBox::showPopup();
    }
    // The box's current row stays unset while typing selects the programs, so the list would
    // open with none highlighted (and Return would take its first row): its row is the one
    // that the text names.
    if (row < 0)
        return;
    const QModelIndex named = model()->index(row, modelColumn(), rootModelIndex());
    view()->selectionModel()->setCurrentIndex(named, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view()->scrollTo(named, QAbstractItemView::PositionAtCenter);
}

void VIMSearchCombo::hidePopup()
{
    // The list closes before it hands on a pick, which writes the picked row's text: that
    // text applies nothing, the pick itself applies its row. A list closed without a pick
    // leaves no guard behind.
    m_picking = true;
    QMetaObject::invokeMethod(this, [this] { m_picking = false; }, Qt::QueuedConnection);
    QComboBox::hidePopup();
}

void VIMSearchCombo::Event_TextChanged(const QString &text)
{
    if (m_picking)
        return;
    apply(FindSelected(text));
}

void VIMSearchCombo::Event_Change(int row)
{
    // The picked row itself, also when an earlier row has the same name.
    m_picking = false;
    apply(row);
    // A row picked with Return or Enter ends the search, as those keys do in the box.
    if (m_pickedByKey) {
        m_pickedByKey = false;
        emit CloseIt();
    }
}

bool VIMSearchCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // Return or Enter in the open list picks its highlighted row (the list's own handling
        // goes on): the pick that follows at once closes the window too. A key that picks
        // nothing leaves no mark behind. With no row highlighted the list would pick its
        // current row all the same, which shows nothing (its first, when it opened on a text
        // that names no row): the key takes the text instead, as in the box.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QModelIndex current = view()->currentIndex();
            if (!current.isValid() || !view()->selectionModel()->isSelected(current)) {
                // Kept from the list; the key press that follows takes the text.
                event->accept();
                if (event->type() == QEvent::KeyPress) {
                    hidePopup();
                    takeText();
                }
                return true;
            }
            m_pickedByKey = true;
            QMetaObject::invokeMethod(this, [this] { m_pickedByKey = false; }, Qt::QueuedConnection);
        }
        return false;
    }
    if ((watched == this || watched == lineEdit()) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            takeText();
            return true;
        case Qt::Key_Escape:
            emit CloseIt();
            return true;
        default:
            return false;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
