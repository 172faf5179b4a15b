/*
 * Builds the generator views' shared controls: captioned source buttons that report their index
 * through a callback, one-column pickers, and the lookup from a picker row to a bank and program
 * slot that cellText uses to read the program's number, name or category.
 */
#include "generator/GeneratorControls.h"

#include "core/app/Declaration_Module.h"
#include "controls/QlbBut.h"
#include "controls/QlbGridCont.h"

namespace GeneratorControls {

QString sourceCaption(int index)
{
    // Indexes 0-3 give U - 1 to U - 4 and 4-7 give F - 1 to F - 4; index 5, for instance, gives F
    // - 2.
    if (index >= 0 && index <= 3)
        return QStringLiteral("U - %1").arg(index + 1);
    if (index >= 4 && index <= 7)
        return QStringLiteral("F - %1").arg(index - 3);
    switch (index) {
    case 10: return QStringLiteral("Arps");
    case 11: return QStringLiteral("By Category");
    case 12: return QStringLiteral("From Kids");
    default: return QString();
    }
}

QlbBut *makeButton(QWidget *parent, const QString &name, int index, QRect bounds, const QString &caption, int style)
{
    auto *b = new QlbBut(parent);
    b->setObjectName(name);
    b->Index = index;
    b->setGeometry(bounds);
    b->SetMe(caption, QlbBut::NoCommand, style);
    return b;
}

void addSource(std::map<int, QlbBut *> &buttons, QWidget *parent, const QString &prefix, const SourcePlace &place,
               int offset, std::function<void(int)> changed)
{
    // The name is the prefix followed by the index; the button is 18 pixels high and uses style
    // 203.
    QlbBut *b = makeButton(parent, prefix + QString::number(place.index), place.index,
                           QRect(place.left + offset, place.top, place.width, 18), sourceCaption(place.index), 203);
    // The index is captured by value, so each button's click passes its own index to changed.
    QObject::connect(b, &QlbBut::Changed, parent, [changed = std::move(changed), index = place.index] { changed(index); });
    buttons[place.index] = b;
}

QlbBut *buttonAt(const std::map<int, QlbBut *> &buttons, int index)
{
    const auto it = buttons.find(index);
    return it == buttons.end() ? nullptr : it->second;
}

QlbGridCont *makePicker(QWidget *parent, const char *name, QRect bounds)
{
    auto *grid = new QlbGridCont(1, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setGeometry(bounds);
    return grid;
}

void fillFrom(QlbGridCont *grid, int index)
{
    if (index >= 0 && index <= 7)
        grid->Populate_Bank(index);
    else if (index == 10)
        grid->Populate_Arp();
    else if (index == 11)
        grid->Populate_Cat_Menu();
    else if (index == 12)
        grid->Populate_FromKids();
}

bool picked(const QlbGridCont *grid, qint64 row, qint64 &bank, qint64 &program)
{
    // Both lists must reach the row; a row past the shorter one is refused.
    if (row < 0 || row >= grid->BN.size() || row >= grid->PR.size())
        return false;
    bank = grid->BN[row];
    program = grid->PR[row];
    // bank and program are already written when a slot outside the bank or program range makes
    // this false.
    return bank >= 0 && bank < Declaration_Module::BankSlots && program >= 0 && program < Declaration_Module::ProgramSlots;
}

QString cellText(const QlbGridCont *grid, qint64 row, qint64 column)
{
    qint64 bank = 0, program = 0;
    // A row that fails picked gives empty text for every column.
    if (!picked(grid, row, bank, program))
        return QString();
    V2_program &p = Declaration_Module::V2_PROG()[size_t(bank)][size_t(program)];
    switch (column) {
    case 0: return Declaration_Module::FormatPrg(bank, program);
    case 1: return QString::fromUtf8(p.Name());
    case 2: return p.Category();
    default: return QString();
    }
}

} // namespace GeneratorControls
