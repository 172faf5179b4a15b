/*
 * Keeps the '08 importer's state in the running session and hands out references into it, loads
 * the two factory banks by splitting the factory SysEx data into messages and unpacking one
 * message per slot, and builds the row texts and captions the importer window's lists show. The
 * window is reached only through the ImporterLists pointer installed in the importer, so every
 * redraw and selection does nothing while none is installed. State is made on demand: importer()
 * creates the Importer on first use, and program() fills an empty slot with a program that has no
 * image.
 */
#include "z08/Z8_Module.h"

#include "core/app/Declaration_Module.h"
#include "core/app/Session.h"
#include "core/files/ZUZ_FileL_Module_Sysex.h"
#include "core/model/ProgramLayout.h"
#include "core/model/V2_program.h"
#include "z08/Z8_FactoryData.h"
#include "z08/Z8_Module_Importer.h"

#include <utility>

namespace Z8_Module {

Importer &importer()
{
    // The session holds the importer in a shared_ptr; the first call makes it and later calls
    // return the same object, so the references handed out below all point into one Importer.
    std::shared_ptr<Importer> &held = session().z8Importer;
    if (!held)
        held = std::make_shared<Importer>();
    return *held;
}

std::array<std::unique_ptr<Z8_program>, Programs> &Z8_PROG() { return importer().Z8_PROG; }
QList<QByteArray> &Z8_SysexCol() { return importer().Z8_SysexCol; }
int &Cur_Z8_Prog() { return importer().Cur_Z8_Prog; }
int &Cur_V2_Bank() { return importer().Cur_V2_Bank; }
int &Cur_V2_Prog() { return importer().Cur_V2_Prog; }

namespace {

// The end tag is looked for from this index on (the fifteenth byte).
constexpr qsizetype EndTagFrom = 14;

// Every slot is given a new empty program first, and the whole factory data is split again,
// replacing Z8_SysexCol. Slot j takes message index firstMessage + j: for bank B, firstMessage is
// 128, so slot 0 takes index 128, which is message 129.
void loadFactory(int firstMessage)
{
    for (auto &slot : Z8_PROG())
        slot = std::make_unique<Z8_program>();
    Z8_SortSysexFile(Z8_FactoryData::factoryResource());
    for (int j = 0; j < Programs; ++j) {
        const int index = firstMessage + j;
        if (index < Z8_SysexCol().size())
            Z8_PROG()[size_t(j)]->UnPackR(Z8_SysexCol().at(index));
        else
            Z8_PROG()[size_t(j)]->Initialize();
    }
    Z8_Bank_Display_Z8();
}

} // namespace

ImporterLists *ImporterLists::installed() { return importer().lists; }

// std::exchange returns the lists installed before, which lets the installing holder put them back
// afterwards.
ImporterLists *ImporterLists::install(ImporterLists *lists) { return std::exchange(importer().lists, lists); }

void Z8_Bank_Display_Z8()
{
    if (ImporterLists *lists = ImporterLists::installed())
        lists->redrawZ8();
}

void Z8_Bank_Display_V2()
{
    if (ImporterLists *lists = ImporterLists::installed())
        lists->redrawV2();
}

void Z8_Bank_DisplayAll()
{
    Z8_Bank_Display_Z8();
    Z8_Bank_Display_V2();
}

QStringList z8RowTexts(int row)
{
    // Row 4 gives "005", two empty texts and "4"; rightJustified leaves "128" as it is. The last
    // text is the row index, not the shown number.
    QStringList texts{QString::number(row + 1).rightJustified(3, QLatin1Char('0')), QString(), QString(),
                      QString::number(row)};
    // A row outside 0-127, or a slot that is still null before the first load, shows the number
    // texts with an empty name and category.
    const Z8_program *p = (row >= 0 && row < Programs) ? Z8_PROG()[size_t(row)].get() : nullptr;
    if (p && p->hasImage()) {
        texts[1] = QString::fromLatin1(p->Name());
        texts[2] = p->Category();
    }
    return texts;
}

QStringList v2RowTexts(int row)
{
    // Clamping keeps the bank index inside the user banks even if Cur_V2_Bank holds something
    // else; for example, bank 2 and row 4 give "U3- 005".
    const int bank = qBound(0, Cur_V2_Bank(), ProgramLayout::UserBanks - 1);
    QStringList texts{QStringLiteral("U%1- ").arg(bank + 1) + QString::number(row + 1).rightJustified(3, QLatin1Char('0')),
                      QString(), QString(), QString::number(row)};
    if (row >= 0 && row < Programs) {
        V2_program &p = Declaration_Module::V2_PROG()[size_t(bank)][size_t(row)];
        texts[1] = QString::fromUtf8(p.Name());
        texts[2] = p.Category();
    }
    return texts;
}

QString transmitCaption()
{
    // Unlike v2RowTexts, this does not clamp Cur_V2_Bank.
    return QStringLiteral("Transmit Zarezev '08 Bank to Zarezev VER 2 User Bank ") + QString::number(Cur_V2_Bank() + 1);
}

QString Z8_String_ProgramRange(int first, int last)
{
    // Both ends are clamped separately and never swapped: -5 becomes 0, 200 becomes 127, and first
    // 10 with last 3 still joins with "... to ".
    first = qBound(0, first, Programs - 1);
    last = qBound(0, last, Programs - 1);
    const auto name = [](int slot) {
        const Z8_program *p = Z8_PROG()[size_t(slot)].get();
        // A null slot gives only the two blanks.
        return QStringLiteral("  ") + (p ? QString::fromLatin1(p->Name()) : QString());
    };
    // Only a single program keeps the leading blanks and the untrimmed name; the ends of a range
    // are trimmed, so 4 and 5 give "A and B", and 4 and 9 give "A... to B".
    if (first == last)
        return name(first);
    return name(first).trimmed() + (last == first + 1 ? QStringLiteral(" and ") : QStringLiteral("... to "))
           + name(last).trimmed();
}

void selectZ8Row(int row)
{
    if (ImporterLists *lists = ImporterLists::installed())
        lists->selectZ8Row(row);
}

void Z8_StartMeUp() { Z8_PreLoad_Factory_A(); }
void Z8_PreLoad_Factory_A() { loadFactory(0); }
void Z8_PreLoad_Factory_B() { loadFactory(Programs); }

int Z8_SortSysexFile(const QByteArray &data)
{
    Z8_SysexCol() = ZUZ_FileL_Module::SysexMessages(data);
    return int(Z8_SysexCol().size());
}

QByteArray Z8_GET_DATA_FROM_FILE(const QByteArray &startTag, const QByteArray &endTag, const QByteArray &data)
{
    if (startTag.isEmpty() || endTag.isEmpty())
        return {};
    const qsizetype c = data.indexOf(startTag);
    // The end tag is searched from index 14 wherever the start tag lies. An end tag before index
    // 14 is never found, and one at or before the start tag gives empty. For example, a 3-byte
    // start tag at 2 and an end tag at 20 return bytes 5-19.
    const qsizetype d = data.indexOf(endTag, EndTagFrom);
    if (c < 0 || d <= c)
        return {};
    const qsizetype from = c + startTag.size();
    // The end tag was found after the start tag but inside it, so no bytes lie between them.
    if (d < from)
        return {};
    return data.mid(from, d - from);
}

Z8_program *program(int slot)
{
    if (slot < 0 || slot >= Programs)
        return nullptr;
    auto &held = Z8_PROG()[size_t(slot)];
    // Callers therefore get non-null for any slot in 0-127, though the program may have no image.
    if (!held)
        held = std::make_unique<Z8_program>();
    return held.get();
}

} // namespace Z8_Module
