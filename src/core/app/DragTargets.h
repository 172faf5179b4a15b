#pragma once

#include "core/app/Installed.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class V2_program;

// What program drops reach in windows and stores built later: the library's records and the
// bank manager's library side, the genetics view's top offspring, the phantom banks. One set of
// them (Targets) is implemented by the application and installed at start-up; while one part is
// missing (no targets, no library, no such window), a drag from that side does not start and a
// drop that needs it changes nothing.
namespace DragTargets {

// The records of the program library, by category.
class LibraryRecords
{
public:
    virtual ~LibraryRecords() = default;
    // The category the bank manager's library list shows.
    virtual qint64 Current_Cat() const = 0;
    // A copy of record index of the category; empty when there is no such record.
    virtual QByteArray getItem(qint64 index, qint64 category) const = 0;
    // Every record of the category back to back, record i at byte i * 2048, as an implicitly
    // shared copy: taking it copies nothing, and the library writes into a copy of its own
    // when it changes while the block is held, so the block stays as it was taken.
    virtual QByteArray categoryRecords(qint64 category) const = 0;
    // Writes the category into byte 234 of the record and appends it to the category.
    virtual void AddItem(const QByteArray &record, qint64 category) = 0;
    // Overwrites record index of the category.
    virtual void ReplaceItem(qint64 category, qint64 index, const QByteArray &record) = 0;
    // The user's name of the category (0-25).
    virtual QString Cat_Label(qint64 category) const = 0;
};

// The library side of the bank manager window.
class LibraryView
{
public:
    virtual ~LibraryView() = default;
    // The library list shows the current category again; the category boxes their counts.
    virtual void DISPLAY_CATS() = 0;
    // Redraws the library list.
    virtual void RefreshLibList() = 0;
    // Moves the library list's selected records from the current category to this one.
    virtual void fun_MoveFromCurCatToOtherCat(qint64 category) = 0;
};

// The phantom bank on display in the phantom banks window.
class PhantomBanks
{
public:
    virtual ~PhantomBanks() = default;
    // Phantom banks shown (not the factory banks).
    virtual bool ACTIVE() const = 0;
    // Reads the selected rows of the phantom bank list and program list; true when both exist.
    virtual bool assert_BP() = 0;
    // The selected row of the phantom program list, as last read by assert_BP.
    virtual int phan_PROG() const = 0;
    // Program row 0-127 of the phantom bank on display.
    virtual V2_program &PHAN_P(int row) = 0;
    // Redraws the row and stores its program into the phantom bank on display.
    virtual void Update_Row(int row) = 0;
};

// The windows and stores the program drags reach, as one set.
class Targets
{
public:
    virtual ~Targets() = default;

    // The records of the program library; nullptr while there is no library.
    virtual LibraryRecords *Library() = 0;
    // The library side of the bank manager window; nullptr while that window is not open.
    // Besides the drops, a library rename, an add and the library's load redraw it through this.
    virtual LibraryView *BankManagerLibrary() = 0;
    // The genetics view: appends a copy of a complete program to the top offspring and its
    // list; false when it was not added.
    virtual bool AddToTopOf(const V2_program &program) = 0;
    // The programs the genetics lists show: offspring row i and top offspring row i (nullptr
    // past the end).
    virtual const V2_program *Kid(qint64 row) = 0;
    virtual const V2_program *TopKid(qint64 row) = 0;
    // The phantom banks; nullptr while there is no phantom bank store.
    virtual PhantomBanks *Phantom() = 0;
};

// The installed targets, the running session's (session().dragTargets); nullptr while none are.
Targets *targets();
// Installs the targets (nullptr: none) and returns the ones installed before.
Targets *install(Targets *targets);

// Targets installed for as long as it lives (the ones before are put back after).
using Installation = Installed<Targets, &install, &targets>;

// The entries of the installed targets; without targets each answers nullptr (or false).
LibraryRecords *Library();
LibraryView *BankManagerLibrary();
bool AddToTopOf(const V2_program &program);
const V2_program *Kid(qint64 row);
const V2_program *TopKid(qint64 row);
PhantomBanks *Phantom();

} // namespace DragTargets
